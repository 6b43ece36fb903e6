/*
 * Maps raw function codes onto the eight supported Modbus functions and sorts them into reads or
 * writes and bit or register functions, and gives the largest point count one request may carry.
 * The transaction code checks each call against these limits before sending it.
 */
#include "modbus/ModbusFunction.h"

bool modbusFunctionFromCode(int code, ModbusFunction *function)
{
    switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 15: case 16:
        *function = static_cast<ModbusFunction>(code);
        return true;
    default:
        return false;
    }
}

bool isReadFunction(ModbusFunction function)
{
    // Relies on the enum values: codes 1 to 4 are the reads, and 5, 6, 15 and 16 are the writes.
    return static_cast<int>(function) <= 4;
}

bool isBitFunction(ModbusFunction function)
{
    switch (function) {
    case ModbusFunction::ReadCoils:
    case ModbusFunction::ReadDiscreteInputs:
    case ModbusFunction::WriteSingleCoil:
    case ModbusFunction::WriteMultipleCoils:
        return true;
    default:
        return false;
    }
}

int maxPointCount(ModbusFunction function)
{
    switch (function) {
    case ModbusFunction::ReadCoils:
    case ModbusFunction::ReadDiscreteInputs:
        return 2000;
    case ModbusFunction::ReadHoldingRegisters:
    case ModbusFunction::ReadInputRegisters:
        return 125;
    case ModbusFunction::WriteSingleCoil:
    case ModbusFunction::WriteSingleRegister:
        return 1;
    case ModbusFunction::WriteMultipleCoils:
        return 1968;
    case ModbusFunction::WriteMultipleRegisters:
        return 123;
    }
    return 0;
}
