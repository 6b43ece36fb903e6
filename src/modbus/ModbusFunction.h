#pragma once

#include <QtGlobal>

// The Modbus function codes the converter's requests use.
enum class ModbusFunction : quint8 {
    ReadCoils = 1,
    ReadDiscreteInputs = 2,
    ReadHoldingRegisters = 3,
    ReadInputRegisters = 4,
    WriteSingleCoil = 5,
    WriteSingleRegister = 6,
    WriteMultipleCoils = 15,
    WriteMultipleRegisters = 16,
};

// The function of a code, if it is one of the above.
bool modbusFunctionFromCode(int code, ModbusFunction *function);
// Reads (1 to 4) as opposed to writes.
bool isReadFunction(ModbusFunction function);
// Coils and discrete inputs (1, 2, 5, 15) as opposed to registers.
bool isBitFunction(ModbusFunction function);
// How many points one request of the function may carry (Modbus limits).
int maxPointCount(ModbusFunction function);
