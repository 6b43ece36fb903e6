#pragma once

#include <QByteArray>
#include <QVector>

// How the converter moves data between the Modbus points and its process
// images. Where the banks do not say how the converter does it, the choice
// made here is stated at its one function, so that it can be changed in
// one place.

// Registers of a read into image bytes, two a register. The byte order
// that the request's Swap and Swap Word flags select is an assumption:
// without flags each register goes high byte first (as Modbus and PROFINET
// both send it); Swap exchanges the two bytes of every register; Swap Word
// exchanges the registers of every pair (1-2, 3-4, ...; an odd last register
// stays); both flags together do both.
QByteArray registersToBytes(const QVector<quint16> &registers, quint8 requestFlags);
// The inverse, for writes: count registers from the bytes (missing bytes
// count as 0).
QVector<quint16> bytesToRegisters(const QByteArray &bytes, int count, quint8 requestFlags);

// Bit points from bit startBit of byte position upward, eight a byte (the
// placement of the access table). Bits beyond the image are dropped on
// writing into it and read as 0.
void putBits(QByteArray &image, int position, int startBit, const QVector<quint16> &bits);
QVector<quint16> takeBits(const QByteArray &image, int position, int startBit, int count);
// Register bytes at position; bytes beyond the image are dropped or read as 0.
void putBytes(QByteArray &image, int position, const QByteArray &bytes);
QByteArray takeBytes(const QByteArray &image, int position, int count);

// The diagnostic byte, an assumption: bit 0 (0x01) is set while at least
// one request is in error (MaxError consecutive failures), bit 1 (0x02)
// while every request of the table is in error (no slave answers at all);
// the other bits are 0.
quint8 diagnosticByte(int requestsInError, int requestCount);

// Whether the poll field lets request n (from 1, the device's numbering,
// which is the order of the request table) be sent. An assumption: bit
// (n - 1) mod 8 of field byte (n - 1) div 8 belongs to request n, for a
// write exactly as for a read (the bit switches the request's cyclic
// sending on and off; it does not trigger a single write); the bank's
// "enable mode" gives the bit's sense (off: 0 = enabled, on: 1 = enabled).
// A bit beyond the image reads as 0.
bool pollFieldEnables(const QByteArray &outputImage, int fieldByte, int request, bool setMeansEnable);
