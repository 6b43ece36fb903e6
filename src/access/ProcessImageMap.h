#pragma once

#include "access/AccessFile.h"
#include "access/AccessTable.h"
#include "access/AreaSizes.h"
#include "foundation/Loaded.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class ParGenSet;
class Project;

// The two PROFINET areas: read requests fill the input area (the
// controller's input data, MODBUS_MASTER_NB_OUT bytes), write requests take
// their data from the output area (MODBUS_MASTER_NB_IN bytes).
enum class ProcessArea { Input, Output };

// What takes bytes of an area: an enabled request, or one of the two fields
// the converter keeps there itself.
enum class MapUserKind { Request, DiagnosticByte, PollField };

// One user of process-image bytes. A request keeps the texts of its row;
// firstByte and lastByte follow the placement rule even where they lie
// beyond the area.
struct MapUser {
    MapUserKind kind = MapUserKind::Request;
    ProcessArea area = ProcessArea::Input;
    DataKind dataKind = DataKind::Register;  // fields count as whole bytes

    // Requests only.
    AccessList list = AccessList::Read;
    int row = -1;              // in its list, from 0
    int pollNumber = 0;        // the table's numbering, from 1
    int devicePollNumber = 0;  // its place in the device's table, from 1
    QString slaveId;
    QString type;
    QString address;
    QString count;  // NPoint as typed
    QString mnemonic;

    int startBit = 0;  // bit requests: first bit of firstByte
    int bitCount = 0;  // bit requests: number of bits
    int polls = 0;     // poll field: requests it has a bit for
    qint64 firstByte = 0;
    qint64 lastByte = 0;

    // Set when a finding names it.
    bool overlaps = false;
    bool pastEnd = false;
};

// The bits of one byte that one user takes (bit 0 = 0x01).
struct ByteUse {
    int user = 0;  // index in ProcessImageMap::users()
    quint8 bits = 0;
};

enum class FindingKind {
    Overlap,         // two users share bits: two requests, or a request and a field
    PastEnd,         // a request or field ends beyond its area
    NotPlaced,       // an enabled request whose Position, NPoint or Start Bit is no valid number
    NumberingShift,  // a disabled row numbers the device's later requests one lower
};

struct MapFinding {
    FindingKind kind = FindingKind::Overlap;
    ProcessArea area = ProcessArea::Input;
    int user = -1;   // Overlap, PastEnd: the user (index in users())
    int other = -1;  // Overlap: the second user, always after user in users()
    // Overlap: the first and last byte shared; PastEnd: the bytes beyond the end.
    qint64 firstByte = 0;
    qint64 lastByte = 0;
    // NotPlaced, NumberingShift: the row, from 0 in its list.
    AccessList list = AccessList::Read;
    int row = -1;
    int pollNumber = 0;  // NumberingShift: the disabled row's poll number
    int shifted = 0;     // NumberingShift: enabled requests after it
};

// What the map needs beyond the table: the area sizes and the two fields.
struct ProcessImageSettings {
    AreaSizes sizes;
    std::optional<int> diagnosticByte;  // offset in the input area, when enabled
    std::optional<int> pollFieldByte;   // offset in the output area, when enabled
    // Requests that the poll field has a bit for (the polls); -1 counts the
    // rows of the table given to build().
    int pollRequests = -1;

    // The sizes and fields of a parameter set (512 for a size that is not
    // an integer, offset 0 for an enabled field whose offset is not one).
    static ProcessImageSettings fromParGen(const ParGenSet &set);
};

// Which request fills which byte and bit of the two PROFINET areas, after
// the placement rule of the access table: two bytes a register from
// Position; bits from Start Bit of byte Position upward. Only enabled rows
// are placed, up to the end of each list.
class ProcessImageMap {
public:
    ProcessImageMap();

    static ProcessImageMap build(const AccessTable &table, const ProcessImageSettings &settings);

    const ProcessImageSettings &settings() const { return m_settings; }
    int areaSize(ProcessArea area) const;

    // Requests in table order (read list, then write list), then the
    // diagnostic byte and the poll field where enabled.
    const QList<MapUser> &users() const { return m_users; }
    // The user of a row (from 0), or -1 when the row is not in the map.
    int userOf(AccessList list, int row) const;

    // Who takes a byte of the area (0 to size - 1), in users() order.
    std::span<const ByteUse> usesOf(ProcessArea area, int byte) const;
    // The users of one bit, in users() order.
    QList<int> usersOfBit(ProcessArea area, int byte, int bit) const;
    // The bits of a byte that more than one user takes.
    quint8 sharedBits(ProcessArea area, int byte) const;

    int usedBytes(ProcessArea area) const;
    int freeBytes(ProcessArea area) const { return areaSize(area) - usedBytes(area); }

    // Overlaps (by area and byte), bytes past the end, rows not placed,
    // numbering shifts (in table order).
    const QList<MapFinding> &findings() const { return m_findings; }
    // The findings that name a user.
    QList<int> findingsOf(int user) const;

    // Requests that the device numbers otherwise than the table: the
    // enabled requests after a disabled row.
    bool numberingShifted(const MapUser &user) const
    {
        return user.kind == MapUserKind::Request && user.devicePollNumber != user.pollNumber;
    }

private:
    struct Area {
        int size = 0;
        // Bytes up to the last one a user takes: only these have uses, so
        // an absurd area size read from a file costs no memory.
        int stored = 0;
        std::vector<int> offsets;  // uses of byte b < stored: uses[offsets[b] .. offsets[b + 1])
        std::vector<ByteUse> uses;
        std::vector<quint8> shared;
        int used = 0;
    };

    const Area &areaOf(ProcessArea area) const { return m_areas[area == ProcessArea::Input ? 0 : 1]; }
    Area &areaOf(ProcessArea area) { return m_areas[area == ProcessArea::Input ? 0 : 1]; }
    void addRequests(const AccessTable &table);
    void addFields();
    void fillArea(ProcessArea area);
    void findOverlaps(ProcessArea area);
    void findPastEnd();

    ProcessImageSettings m_settings;
    QList<MapUser> m_users;
    QList<int> m_rowUsers[2];
    Area m_areas[2];
    QList<MapFinding> m_findings;
    QList<MapFinding> m_rowFindings;  // NotPlaced and NumberingShift, appended last
};

// The area of a list: read requests fill the input area, write requests
// take from the output area.
ProcessArea areaOfList(AccessList list);

// The settings of a project's ParGen.xml (all defaults when it is missing;
// Malformed with the reason when it cannot be read).
Loaded<ProcessImageSettings> readProcessImageSettings(const QString &parGenPath);

// The map of a saved project: ParGen.xml and the access file, read as the
// dialogs read them. Malformed when either could not be read whole; error
// then names the file and the fault, and the map holds what was read.
Loaded<ProcessImageMap> loadProcessImage(const Project &project);

// The map of a saved access table already read: the poll field has a bit
// for every row of the file, as Set Communication counts them.
ProcessImageMap savedTableMap(const AccessLoad &access, ProcessImageSettings settings);
