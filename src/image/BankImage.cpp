#include "image/BankImage.h"

#include "image/BankLayout.h"
#include "image/ParameterBlocks.h"
#include "image/RequestTable.h"

BankImage::BankImage(ParameterBlocks blocks, QList<ModbusRequest> requests)
    : m_requests(std::move(requests))
{
    Q_ASSERT(m_requests.size() <= BankLayout::MaxRequests);
    blocks.setRequestCount(int(m_requests.size()));
    m_parameters = blocks.bankParameters();
    m_bank2 = requestRecords(m_requests);
    m_bank = blocks.bankBlock() + m_bank2;
    m_bank1 = blocks.bank1Block();
}
