/*
 * Assembles one compile's three bank files from its parameter blocks and requests, and writes them
 * as one set. Contents are matched to BankLayout::FileNames by index, so both lists must keep the
 * same order.
 */
#include "image/BankImage.h"

#include "image/BankLayout.h"
#include "image/ParameterBlocks.h"
#include "image/RequestTable.h"

#include "foundation/AtomicFile.h"

BankImage::BankImage(ParameterBlocks blocks, QList<ModbusRequest> requests)
    : m_requests(std::move(requests))
{
    Q_ASSERT(m_requests.size() <= BankLayout::MaxRequests);
    // The count is set before the block bytes are taken; otherwise both blocks would carry a stale
    // count.
    blocks.setRequestCount(int(m_requests.size()));
    m_parameters = blocks.bankParameters();
    m_bank2 = requestRecords(m_requests);
    m_bank = blocks.bankBlock() + m_bank2;
    m_bank1 = blocks.bank1Block();
}

bool writeBanks(const BankImage &image, const QString &binFolder, QString *error)
{
    const QList<QByteArray> contents = image.files();
    QList<FolderFile> files;
    for (qsizetype i = 0; i < contents.size(); ++i)
        files.append({QLatin1String(BankLayout::FileNames.at(size_t(i))), contents.at(i)});
    return replaceFilesTogether(binFolder, files, error);
}
