#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <array>

// The image compiler: turns the active project's ParGen.xml and
// ModbusM_SetAccess.xml (UComon::File_ParGen, UComon::File_SetAccess) into
// the three bank files of its bin folder. Its state is one process-wide set
// of fixed-size blocks and buffers, rebuilt by every compile; nothing is
// allocated in proportion to the input beyond parsing the two files.
namespace USaveBincc {

inline constexpr int Par_Block_Size = 2048;
inline constexpr int Checksum_Offset = 2044;
inline constexpr int Max_Requests = 1024;
inline constexpr int Request_Size = 32;
inline constexpr int Buf_Bank_Size = Par_Block_Size + Max_Requests * Request_Size;  // 34816
inline constexpr int Buf_Bank1_Size = Par_Block_Size;
inline constexpr int Buf_Bank2_Size = Max_Requests * Request_Size;  // 32768
// Device address at which bank2.bin is loaded; stored in bank1.bin.
inline constexpr quint32 Table_Address = 0x80000;

// One request of the device's Modbus master (32 bytes in a bank).
struct Modbus_Request {
    quint16 Position = 0;
    quint16 Bit = 0;  // bit kinds only
    quint32 PollTime = 0;
    quint8 Slave_ID = 0;
    quint8 Function_Code = 0;
    quint16 Address = 0;
    quint16 NPoint = 0;
    quint32 MaxError = 0;
    quint8 Byte_Count = 0;
    quint8 Req_Flags = 0;  // Flag_On_Change | Flag_Swap | Flag_Swap_Word
};

inline constexpr quint8 Flag_On_Change = 0x01;
inline constexpr quint8 Flag_Swap = 0x04;
inline constexpr quint8 Flag_Swap_Word = 0x08;

// Field values of the bank.bin parameter block; each member is named after
// what it holds and serialised at the offset in its comment.
struct Bank_Par {
    quint32 Fixed_0 = 0;         // 0: constant 125000
    quint32 Baud_Rate = 0;       // 12
    quint16 Fixed_16 = 0;        // 16: constant 8
    quint16 Parity = 0;          // 18
    quint32 Stop_Bits = 0;       // 20
    quint32 Timeout = 0;         // 32
    quint32 Cyclic_Delay = 0;    // 36
    std::array<quint8, 4> IP{};       // 40
    std::array<quint8, 4> Mask{};     // 44
    std::array<quint8, 4> Gateway{};  // 48
    quint16 Fixed_52 = 0;        // 52: 5000 for this converter
    quint16 Fixed_54 = 0;        // 54: constant 10001
    quint16 Fixed_56 = 0;        // 56: constant 10001
    quint16 Options = 0;         // 58: Option_Poll_Enable | Option_Clear_Data
    quint32 Baud_Rate_2 = 0;     // 60
    quint16 Fixed_64 = 0;        // 64: constant 8
    quint16 Parity_2 = 0;        // 66
    quint32 Stop_Bits_2 = 0;     // 68
    quint32 Num_Requests = 0;    // 72
    quint8 Fixed_96 = 0;         // 96: constant 2
    quint8 Serial_Flag = 0;      // 97: 0x10 without ParGen.xml
    quint8 Mode = 0;             // 98: Mode_Enable
    quint8 Byte_99 = 0;          // 99
    quint16 Port = 0;            // 104
    quint32 Bytes_In = 0;        // 116
    quint32 Bytes_Out = 0;       // 120
    quint8 Fixed_131 = 0;        // 131: constant 255
    quint32 Diagnostic_Address = 0;  // 300
    quint32 Polls_Address = 0;       // 436
    std::array<quint8, 32> Station_Name{};  // 680
};

inline constexpr quint16 Option_Poll_Enable = 0x0008;
inline constexpr quint16 Option_Clear_Data = 0x0400;
inline constexpr quint8 Mode_Enable = 0x40;

// --- the pipeline (the Update Device step and the command line) ---

// Rebuilds the blocks and the three buffers from the project files. False,
// with *error naming the file and the fault, when a file is not readable
// XML, a list element or a request attribute is missing or not an integer,
// or more than Max_Requests requests are enabled; then nothing may be
// written (Write_Banks refuses).
bool Compile_Project(QString *error);

// Writes bank.bin, bank1.bin and bank2.bin into UComon::Path_Project/bin,
// each replaced atomically. Every target is checked first, so a missing bin
// folder or a file that cannot be replaced changes nothing; false with
// *error naming the file and the system's reason.
bool Write_Banks(QString *error);

// --- the compile steps, in the order Compile_Project runs them ---
// The two readers fill the blocks and the table from the project files;
// false with *error (when given) as Compile_Project describes.

void Init_Bank_Par();
void Init_Bank1_Par();
void Clear_Requests();
bool Read_ParGen(QString *error);
bool Read_Access(QString *error);

// Each writes at buffer + pos and returns the position after what it wrote.
// None checks the buffer's size: the caller's buffer must have room
// (Par_Block_Size, or Request_Size x Num_Requests()).
int Put_Bank_Par(int pos, quint8 *buffer);
int Put_Requests(int pos, quint8 *buffer);
int Put_Bank1_Par(int pos, quint8 *buffer);

// Unsigned 32-bit sum of bytes 0 to 2043 of a parameter block.
quint32 Byte_Sum(const quint8 *block);

// --- the results ---

QByteArrayView Bank();   // bank.bin: Len_Bank bytes of Buf_Bank
QByteArrayView Bank1();  // bank1.bin
QByteArrayView Bank2();  // bank2.bin
int Num_Requests();
const Modbus_Request &Request(int index);
const Bank_Par &Bank_Par_Block();
const std::array<quint8, Par_Block_Size> &Bank1_Par_Block();

// Names of the three files in the bin folder, in writing order.
inline constexpr const char *Bank_File_Names[3] = {"bank.bin", "bank1.bin", "bank2.bin"};

}  // namespace USaveBincc
