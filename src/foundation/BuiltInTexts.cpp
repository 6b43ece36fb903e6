/*
 * Builds the program's fallback English texts as one list indexed by row number. The texts sit in
 * a constant table of row and text pairs, which a compile-time check holds to strictly rising rows
 * below TextTable::RowCount. TextTable::builtInTexts expands that table into a list of exactly
 * RowCount strings, putting each text at the index of its row. The rows it lists hold their text
 * and the rest keep one blank. The table itself is constant, so the function can be called at any
 * time and in any order.
 */
#include "foundation/TextTable.h"

namespace {

// Built-in English texts of the rows the windows use; every other row is a
// single blank, so that the numbering stays that of the language files.
struct BuiltInText {
    // The index this text takes in the list from builtInTexts. The static check below requires it
    // to be at least 0, below TextTable::RowCount, and greater than the row of the entry before
    // it, so no row can appear twice.
    int row;
    // A UTF-16 string literal with static storage and a terminating zero. builtInTexts turns it
    // into a QString with QString::fromUtf16, which reads up to that zero. Leading and trailing
    // spaces, as in " / " (row 57) or "Page " (row 56), are part of the text and are kept, because
    // these pieces are meant to be joined to other text.
    const char16_t *text;
};

// Entries must stay in rising row order, and gaps between rows are allowed. An entry placed out of
// order, a repeated row or a row not below TextTable::RowCount stops the build at the
// static_assert below. The same words may stand at several rows, for example "OK" at 41, 49 and 63
// and "Information" at 12 and 2022, and each row is filled on its own. Adjacent literals such as
// the two halves of row 1920 are joined by the compiler into one string. Markers like %1 and %2
// are kept as written; row 2313 places %2 before %1 in its text. The "&" in "&Yes" and "&No" is
// Qt's mark for a keyboard mnemonic in button text.
constexpr BuiltInText DefaultTexts[] = {
    // Main window
    {0, u"Begin"},
    {1, u"Step 1"},
    {2, u"Step 2"},
    {3, u"Step 3"},
    {4, u"Step 4"},
    {5, u"Step 5"},
    {9, u"None Configuration Opened "},
    {10, u"Use Step1 to open or create new configuration"},
    {11, u"Opened Configuration of the Converter : "},
    {12, u"Information"},
    {13, u"Options"},
    {14, u"Close Configurator"},
    {16, u"New Version Available. Click Here for more Details"},
    {17, u"New Configuration"},
    {18, u"Open Configuration"},
    {19, u"Set Communication"},
    {20, u"Update Device"},
    {21, u"PROFINET XML"},
    {28, u"Set Access"},

    // Create New Configuration dialog
    {38, u"Create New Configuration"},
    {39, u"Create New Configuration"},
    {40, u"Name of the new Configuration"},
    {41, u"OK"},
    {42, u"Cancel"},
    {43, u"Error! Name project is not valid"},
    {44, u"Error! Name project is not valid because directory already exists"},
    {45, u"Error! Name Project is not valid"},

    // Open Configuration dialog
    {46, u"Open Configuration"},
    {47, u"Open an Existing Configuration"},
    {48, u"List of Avaliable Configurations"},
    {49, u"OK"},
    {50, u"Cancel"},

    // Software Options dialog
    {51, u"Software Options"},
    {52, u"Software Options"},
    {53, u"Language"},
    {54, u"Connection Options"},
    {55, u"Selected Language : "},
    {56, u"Page "},
    {57, u" / "},
    {58, u"Previous"},
    {59, u"Next"},
    {60, u"Enable Internet Connection"},
    {61, u"Check Software Update at Start of Program"},
    {62, u"Check Available Update"},
    {63, u"OK"},
    {64, u"Cancel"},

    // Software Options dialog: version check
    {65, u"New Version Available. Click Here for more Details"},
    {66, u"No Update Available"},

    // Software Options dialog: language question
    {67, u"Do you want to change the Language from "},
    {68, u" to "},
    {69, u"?"},

    // Update Device dialog
    {70, u"Update Firmware from Etherner (UDP)"},
    {71, u"Insert the IP Address of "},
    {72, u"Check the Connection the device"},
    {73, u"Ping"},
    {74, u"Cancel"},
    {75, u"Next"},
    {76, u"Update Device Options"},
    {77, u"Firmware"},
    {78, u"Read Firmware when finish"},
    {79, u"Project"},
    {80, u"Read Project when finish"},
    {81, u"Execute update firmware"},

    // Update Device dialog: ping check
    {82, u"Device Found!"},
    {83, u"Device Not Found!"},
    {84, u"Error!!! Check the Ip Address"},
    {85, u"Device not found in network"},

    // Set Communication dialog
    {86, u"Set Communication"},
    {87, u"Set Communication Setting"},
    {88, u" PROFINET "},
    {89, u"IP ADDRESS"},
    {90, u"SUBNET Mask"},
    {91, u"GATEWAY"},
    {93, u"PROFINET Name of Station"},
    {97, u"Number Byte IN"},
    {98, u"Number Byte Out"},
    {114, u" Modbus Master "},
    {115, u"Serial"},
    {116, u"Baudrate"},
    {117, u"Parity"},
    {118, u"TimeOut (ms)"},
    {119, u"Communication Idle Time (ms)"},
    {149, u"OK"},
    {150, u"Cancel"},
    {151, u"Tunneling Port"},

    // Set Communication dialog: checks
    {152, u"Error PROFINET!! IP Address 1 must be between 0 and 255"},
    {153, u"Error PROFINET!! IP Address 2 must be between 0 and 255"},
    {154, u"Error PROFINET!! IP Address 3 must be between 0 and 255"},
    {155, u"Error PROFINET!! IP Address 4 must be between 0 and 255"},
    {156, u"Error PROFINET!! SUBNET Mask 1 must be between 0 and 255"},
    {157, u"Error PROFINET!! SUBNET Mask 2 must be between 0 and 255"},
    {158, u"Error PROFINET!! SUBNET Mask 3 must be between 0 and 255"},
    {159, u"Error PROFINET!! SUBNET Mask 4 must be between 0 and 255"},
    {160, u"Error PROFINET!! GATEWAY IP 1 must be between 0 and 255"},
    {161, u"Error PROFINET!! GATEWAY IP 2 must be between 0 and 255"},
    {162, u"Error PROFINET!! GATEWAY IP 3 must be between 0 and 255"},
    {163, u"Error PROFINET!! GATEWAY IP 4 must be between 0 and 255"},
    {164, u"Error PROFINET!! Tunneling PORT must be different to 0 or 34962 or 34963 or 34964 or 10000 or 10001 or 5000"},
    {166, u"Error PROFINET!! Number Bytes IN must be between 1 and 1439"},
    {167, u"Error PROFINET!! Number Bytes OUT must be between 1 and 1439"},
    {175, u"Error Modbus Master!! TimeOut must be between 0 and 100000ms"},
    {176, u"Error Modbus Master!! Cyclic Delay must be between 0 and 10000ms"},
    {187, u"Do you want to exit without saving changes?"},

    // PROFINET XML file name dialog
    {188, u"PROFINET XML File Name"},
    {189, u"Create the PROFINET XML GSD File"},
    {190, u"Select the PROFINET XML File Name"},
    {191, u"Fixed Part"},
    {192, u"User Part"},
    {193, u"Fixed Part"},
    {194, u"OK"},
    {195, u"Cancel"},
    {196, u"File already exists! Do you want to overwrite the file?"},

    // Set Modbus Access dialog
    {247, u"Set Modbus Access"},
    {248, u"Set Modbus Access"},
    {249, u"OK"},
    {250, u"Cancel"},
    {251, u"Delete Row"},
    {252, u"Insert Row"},
    {253, u"Modbus Read"},
    {254, u"Modbus Write"},
    {255, u"N"},
    {256, u"Slave ID"},
    {257, u"Type"},
    {258, u"Address"},
    {259, u"NPoint"},
    {260, u"Poll Time"},
    {261, u"Max Error"},
    {262, u"Position"},
    {263, u"Start Bit"},
    {264, u"Mnemonic"},
    {265, u"N"},
    {266, u"Slave ID"},
    {267, u"Type"},
    {268, u"Address"},
    {269, u"NPoint"},
    {270, u"Poll Time"},
    {271, u"On Change"},
    {272, u"Max Error"},
    {273, u"Position"},
    {274, u"Start Bit"},
    {275, u"Mnemonic"},

    // Set Modbus Access dialog: checks and delete question
    {276, u"Error row "},
    {277, u"!! [Modbus Read] Slave ID must be between 1 and 247"},
    {278, u"!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register or Input Register"},
    {279, u"!! [Modbus Read] Address must be between 0 and 65535"},
    {280, u"!! [Modbus Read] NPoint must be between 1 and "},
    {281, u"!! [Modbus Read] Poll Time must be between 1 and 100000000"},
    {282, u"!! [Modbus Read] Max Error must be between 0 and 100000000"},
    {283, u"!! [Modbus Read] Position must be between 0 and "},
    {284, u"!! [Modbus Read] Bit must be between 0 and 7"},
    {285, u"!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
    {286, u"!! [Modbus Write] Slave ID must be between 0 and 247"},
    {287, u"!! [Modbus Write] Type must be Coil Status or Holding Register"},
    {288, u"!! [Modbus Write] Address must be between 0 and 65535"},
    {289, u"!! [Modbus Write] NPoint must be between 1 and "},
    {290, u"!! [Modbus Write] Poll Time must be between 0 and 100000000"},
    {291, u"!! [Modbus Write] Max Error must be between 0 and 100000000"},
    {292, u"!! [Modbus Write] Position must be between 0 and "},
    {293, u"!! [Modbus Write] Bit must be between 0 and 7"},
    {294, u"!! [Modbus Write] Too many bytes to read starting from the Position indicate"},
    {295, u"Are you sure to delete the Row number "},

    // Set Communication dialog
    {711, u"Diagnostic"},

    // Set Communication dialog: checks
    {712, u"Error PROFINET!! Diagnosis Address must be between 0 and "},

    // Set Modbus Access dialog
    {812, u"Swap"},
    {813, u"Swap"},

    // Advance Functions dialog
    {814, u"Advance Functions"},
    {815, u"Advance Functions"},
    {816, u"IP Address"},
    {817, u"Enable/Disable Modbus Polls (B0/B1)"},
    {818, u"Errors Poll Number (B2)"},
    {819, u"Transparent Mode (B3/B4)"},
    {820, u"Other Commands (B5/B6)"},
    {821, u"Read Status"},
    {822, u"Write Status"},
    {823, u"Copy Status"},
    {824, u"N"},
    {825, u"Read Status"},
    {826, u"Write Status"},
    {827, u"Description"},
    {828, u"Read Errors"},
    {829, u"N"},
    {830, u"Read Errors"},
    {831, u"Description"},
    {832, u"Read Status Transparent Mode"},
    {833, u"Read Status"},
    {834, u"Write Status Transparent Mode"},
    {835, u"Write Status"},
    {836, u"Enable"},
    {837, u"Disable"},
    {838, u"Command B5 - Enable/Disable the Polls of a Modbus Slave"},
    {839, u"ID Slave"},
    {840, u"Enable"},
    {841, u"Disable"},
    {842, u"Write Status"},
    {843, u"Command B6 - Enable/Disable of a Single Poll"},
    {844, u"Number Poll"},
    {845, u"Enable"},
    {846, u"Disable"},
    {847, u"Write Status"},
    {848, u"Exit"},
    {849, u"Read"},
    {850, u"Write"},
    {851, u"Transparent Mode Disable"},
    {852, u"Transparent Mode Enable"},
    {853, u"Error !! Command B5 - Slave ID must be between 1 and 247"},
    {854, u"Error !! Command B6 - Number Poll must be between 0 and 255"},

    // Software Options dialog
    {855, u"Advanced Functions"},
    {856, u"Open Advance Functions Page"},

    // Set Modbus Access dialog
    {951, u"Swap Word"},
    {952, u"Swap Word"},

    // Set Communication dialog
    {957, u"En. Modbus Polls"},
    {958, u"Error PROFINET!! Modbus Polls Address must be between 0 and "},
    {959, u"Stop Bits"},
    {960, u"Error Modbus Master!! Two Stop Bits must be used only with None Parity"},
    {966, u"Enable Polling when PROFINET OK"},
    {967, u"Error Modbus Master!! Baudrate is not supported on RS232"},
    {978, u"Collapse"},
    {979, u"Expand"},

    // Table row copy and paste, CSV export
    {1100, u"Row Already used. Do you want to overwrite the values?"},
    {1101, u"Error in the Copy values!!! Copy a valid row before Paste it"},
    {1102, u"Error!!! Copy a valid row before Paste it"},
    {1103, u"File already exists. Do you want to overwrite?"},

    // Set Modbus Access dialog
    {1825, u"Copy Row"},
    {1826, u"Paste Row"},
    {1827, u"Force F16"},

    // Set Communication dialog
    {1835, u"Clear data on PROFINET fault"},

    // Set Modbus Access dialog
    {1849, u"Enable"},
    {1850, u"Enable"},

    // Set Communication dialog
    {1852, u"En. Mode"},

    // Rows 1900 to 2999 hold the texts this configurator adds beyond the
    // classic table (messages for failures the classic program did not
    // report, and the windows it did not have). Language files reach them
    // like any other row. Ranges:
    // 1900-1919 main window and options, 1920-1939 Set Communication,
    // 1940-1959 Set Access, 1960-1979 image banks and GSDML,
    // 1980-1999 Update Device, 2000-2019 Advance Functions,
    // 2020-2039 shared window parts; 2040-2099 free;
    // 2100-2139 request table editing, 2140-2169 CSV import and export,
    // 2170-2209 process-image map, 2210-2239 data folders, look and keyboard,
    // 2240-2299 free; 2300-2399 commissioning; 2400-2999 free.

    // -- main window and options (1900-1919)
    {1900, u"The settings could not be saved to"},
    {1901, u"Error! Project not Valid"},
    {1902, u"Error! The device image was not built."},

    // -- Set Communication (1920-1939)
    {1920, u"%1 could not be read completely: %2. Values it did not give show their defaults; OK "
           u"replaces the file."},
    {1921, u"%1 could not be read: %2. The Modbus Polls Address check counts no requests, since the "
           u"request table could not be used."},
    {1922, u"%1 could not be read completely when the dialog was opened. Saving replaces it with the "
           u"values shown; the old file is kept as %2. Save anyway?"},
    {1923, u"%1 was not saved: the copy of the old file, %2, could not be made: %3"},

    // -- Set Access (1940-1959)
    {1940, u"Error reading %1: it is not well-formed XML: %2. Both area sizes are taken as 512."},
    {1941, u"Error reading %1: %2. Reading stopped there; the rows before it were loaded."},
    {1942, u"%1 holds %2 read and %3 write rows; a list holds at most %4. Only the first %4 of "
           u"each list were loaded, and saving will drop the rest."},
    {1943, u"%1 could not be read completely when the dialog was opened. Saving replaces it with the "
           u"rows shown; the old file is kept as %2. Save anyway?"},
    {1944, u"%1 was not saved: the copy of the old file, %2, could not be made: %3"},
    {1945, u"[%1] The list ends at row %2, the first with a blank Slave ID. Saving drops that row and "
           u"every row after it, and row %3 holds data. Save anyway?"},

    // -- image banks and GSDML (1960-1979)
    {1960, u"Error! The PROFINET XML file was not written."},

    // -- Update Device (1980-1999)
    {1980, u"Error! This computer cannot send a ping"},
    {1981, u"Error! This computer cannot send a ping: no ICMP socket may be opened and no ping "
           u"program was found. Allow ICMP for your group (net.ipv4.ping_group_range) or install a "
           u"ping program."},
    {1982, u"Error! The file \"%1\" cannot be written: %2"},
    {1983, u"Error! The updater \"%1\" cannot be started; no update was done."},

    // -- Advance Functions (2000-2019)
    {2000, u"%1 could not be read: %2"},
    {2001, u"UDP port %1 could not be opened: %2"},
    {2002, u"Not sent: \"%1\" is not an IP address"},
    {2003, u"Not sent: %1"},
    {2004, u"Not sent to %1: %2"},
    {2005, u"Last reply %1"},
    {2006, u"No reply"},
    {2007, u"No reply; values from %1"},

    // -- shared window parts (2020-2039)
    {2020, u"Error"},
    {2021, u"Warning"},
    {2022, u"Information"},
    {2023, u"Confirm"},

    // -- request table editing (2100-2139)
    {2100, u"Row %1, column %2: \"%3\" does not fit that column. Nothing was pasted."},
    {2101, u"A block of %1 rows and %2 columns does not fit from row %3, column %4. Nothing was pasted."},
    {2102, u"Are you sure to delete the rows %1 to %2?"},
    {2103, u"Import CSV"},

    // -- CSV import and export of the request table (2140-2169)
    {2140, u"Error line "},
    {2141, u"!! [Modbus Read] %1 must be Y or N"},
    {2142, u"!! [Modbus Write] %1 must be Y or N"},
    {2143, u"!! [Modbus Read] Slave ID is blank: the list would end at this row"},
    {2144, u"!! [Modbus Write] Slave ID is blank: the list would end at this row"},
    {2145, u"%1 could not be read: %2"},
    {2146, u"%1 is not text in UTF-8 or Windows-1252."},
    {2147, u"%1 has no title row: its first line is blank."},
    {2148, u"The title row of %1 names no column of the list %2."},
    {2149, u"The title row of %1 lacks the columns %2."},
    {2150, u"%1 holds %2 rows; a list holds at most %3."},
    {2151, u"%1: the quoted cell that starts on line %2 is not closed."},
    {2152, u"The list holds %1 rows; with the %2 rows imported it would pass the %3 rows a list holds."},
    {2153, u"Import CSV"},
    {2154, u"%1 into %2"},
    {2155, u"Replace"},
    {2156, u"Append"},
    {2157, u"Line"},
    {2158, u"Problems"},
    {2159, u"%1 rows read."},
    {2160, u"%1 rows read; %2 refused. Nothing can be imported until the file is corrected."},
    {2161, u"Import CSV"},
    {2162, u"Nothing was imported: %1 rows were refused."},

    // -- process-image map (2170-2209)
    {2170, u"Process Image"},
    {2171, u"Which request fills which byte of the PROFINET areas"},
    {2172, u"I/O List CSV"},
    {2173, u"Picture PNG"},
    {2174, u"Picture SVG"},
    {2175, u"Close"},
    {2176, u"%1 row %2"},
    {2177, u"Diagnostic byte"},
    {2178, u"Modbus poll field"},
    {2179, u"input area"},
    {2180, u"output area"},
    {2181, u"Input area (Number Byte Out, %1 bytes): filled by the read requests"},
    {2182, u"Output area (Number Byte IN, %1 bytes): read by the write requests"},
    {2183, u"%1: %2 bytes used, %3 free of %4"},
    {2184, u"Findings: %1"},
    {2185, u"No findings"},
    {2186, u"Slave %1, %2, address %3, count %4"},
    {2187, u"bytes %1 to %2"},
    {2188, u"bits %1.%2 to %3.%4"},
    {2189, u"one bit for each of %1 polls"},
    {2190, u"%1 and %2 share %3 of the %4"},
    {2191, u"%1 ends at byte %2, past the end of the %3 (%4 bytes)"},
    {2192, u"%1 has no valid Position, NPoint or Start Bit and is not placed"},
    {2193, u"%1 (poll %2) is disabled: the device numbers each enabled request after it (%3 in all) "
           u"one lower than the table"},
    {2194, u"the device numbers it %1, the table %2"},
    {2195, u"free"},
    {2196, u"overlap"},
    {2197, u"past the end"},
    {2198, u"bits 0 to 7 from left to right"},
    {2199, u"Save the I/O list"},
    {2200, u"Save the picture"},
    {2201, u"%1 was not saved: %2"},
    {2202, u"The map shows what could be read: %1"},
    {2203, u"byte %1"},

    // -- data folders and look (2210-2224)
    {2210, u"Some folders of the configurator cannot be used, so projects, settings or the "
           u"updater's job may not be saved:"},
    {2211, u"%1 cannot be created."},
    {2212, u"%1 cannot be written."},

    // -- keyboard and language (2225-2239)
    {2225, u"Change Language"},
    {2226, u"&Yes"},
    {2227, u"&No"},
    {2228, u"OK"},
    {2229, u"Cancel"},

    // -- Update Device for commissioning (2300-2339)
    {2300, u"What Execute loads"},
    {2301, u"Project"},
    {2302, u"Device address"},
    {2303, u"The project's own PROFINET address is %1"},
    {2304, u"Use it"},
    {2305, u"Firmware"},
    {2306, u"%1 is missing"},
    {2307, u"not chosen"},
    {2308, u"Requests"},
    {2309, u"%1 read, %2 write"},
    {2310, u"Banks"},
    {2311, u"%1 %2 bytes"},
    {2312, u"unknown: %1"},
    {2313, u"These firmware files are not in %2: %1. Execute the update anyway?"},
    {2314, u"These project files are not in %2: %1. Execute the update anyway?"},
    {2315, u"The updater is running: %1 s"},
    {2316, u"finished"},
    {2317, u"failed with exit code %1"},
    {2318, u"still running after %1 s: its result is unknown"},
    {2319, u"ended abnormally"},
    {2320, u"not started"},
    {2321, u"Updater: %1"},
    {2322, u"Updater, ended after the wait: %1"},
    {2323, u"The update log %1 could not be written: %2"},
    {2324, u"Log"},
    {2325, u"Update Log"},
    {2326, u"Time"},
    {2327, u"Device address"},
    {2328, u"Project"},
    {2329, u"Loaded"},
    {2330, u"Result"},
    {2331, u"Close"},
    {2332, u"%1 could be read only in part: %2"},
    {2333, u"Nothing has been loaded from this project yet."},
    {2334, u"No project is open."},
    {2335, u"What was loaded from %1, newest first"},

    // -- Advance Functions for commissioning (2340-2369)
    {2340, u"Auto-refresh every"},
    {2341, u"s"},
    {2342, u"Reads the grid of the open tab again at this interval while the page is open"},
    {2343, u"Export CSV"},
    {2344, u"Writes the grid of the open tab to a CSV file"},
    {2345, u"Export the grid as CSV"},
    {2346, u"Datagrams"},
    {2347, u"Shows or hides every datagram sent and received"},
    {2348, u"Clear"},
    {2349, u"Save"},
    {2350, u"Save the datagrams"},
    {2351, u"Time"},
    {2352, u"Direction"},
    {2353, u"Address"},
    {2354, u"Bytes"},
    {2355, u"sent"},
    {2356, u"received"},
    {2357, u"ignored: not from the device"},
    {2358, u"%1 was not saved: %2"},

    // -- a request tried on the bus (2370-2399)
    {2370, u"Test"},
    {2371, u"Test a Request"},
    {2372, u"One request of the table sent once to its slave"},
    {2373, u"Serial port"},
    {2374, u"Send"},
    {2375, u"Slave %1, function %2 (%3), address %4, count %5"},
    {2376, u"%1 baud, parity %2, %3, time-out %4 ms"},
    {2377, u"Values to write, separated by commas"},
    {2378, u"Sent; waiting up to %1 ms for the answer..."},
    {2379, u"The slave answered."},
    {2380, u"The slave answered with exception %1: %2."},
    {2381, u"No answer within the time-out of %1 ms."},
    {2382, u"Not done: %1"},
    {2383, u"Write to slave %1 with function %2 from address %3 the values %4?"},
    {2384, u"[%1] Row %2 cannot be sent: %3 is blank."},
    {2385, u"[%1] Row %2 cannot be sent: %3 \"%4\" is not a number."},
    {2386, u"[%1] Row %2 cannot be sent: %3 must be between %4 and %5."},
    {2387, u"%1: %2 \"%3\" cannot be used on a serial port of this computer."},
    {2388, u"%1 values are needed, %2 were typed."},
    {2389, u"\"%1\" is not a value from 0 to %2."},
    {2390, u"illegal function"},
    {2391, u"illegal data address"},
    {2392, u"illegal data value"},
    {2393, u"slave device failure"},
    {2394, u"acknowledge: the slave needs a long time to carry it out"},
    {2395, u"slave device busy"},
    {2396, u"negative acknowledge"},
    {2397, u"memory parity error"},
    {2398, u"gateway path unavailable"},
    {2399, u"gateway target device failed to respond"},
};

// Runs during compilation because the static_assert calls it, and it walks the table once. It
// returns false at the first entry whose row is not above the previous row, or whose row is not
// below TextTable::RowCount. For example, rows 0, 1 and 2 pass, but a 4 placed after a 5 fails
// because 4 <= 5. Since the last row is 2399 and the build succeeds, TextTable::RowCount is at
// least 2400.
constexpr bool rowsAscendingAndInRange()
{
    // Starting at -1 lets row 0 be the first entry. It also rejects any negative row, since the
    // first entry must be above -1 and every later entry must be above the one before it.
    int previous = -1;
    // Entries are visited in array order, so the ascending check compares each row with the one
    // just before it in the source.
    for (const BuiltInText &entry : DefaultTexts) {
        // Using "<=" rather than "<" rejects repeated rows. Without it, a second entry for the
        // same row would quietly overwrite the first in builtInTexts. The upper bound keeps
        // texts[entry.row] in builtInTexts inside the list of RowCount strings.
        if (entry.row <= previous || entry.row >= TextTable::RowCount)
            return false;
        // Only the last row seen needs to be kept, because strictly rising order follows link by
        // link from each comparison.
        previous = entry.row;
    }
    // Reached only when every entry passed both checks. This holds even for an empty table,
    // although this table is not empty.
    return true;
}

// Turns any mistake in the table's order or range into a build error rather than a fault at run
// time. This requires DefaultTexts to be constexpr and TextTable::RowCount to be a constant
// expression, since both are read during compilation.
static_assert(rowsAscendingAndInRange(),
              "built-in text rows must be ascending and inside the table");

} // namespace

// Each call builds a new list from the constant table. The result always holds TextTable::RowCount
// strings. Rows the table names hold their English text; for example, index 9 is "None
// Configuration Opened " with its trailing space. Rows it skips, such as 6 to 8, hold " ".
QStringList TextTable::builtInTexts()
{
    // Uses QList's size-and-value constructor, so every index from 0 to RowCount - 1 starts out as
    // a single blank before the listed rows are written over it.
    QStringList texts(TextTable::RowCount, QStringLiteral(" "));
    // Because rows are unique and in range, as the static_assert ensures, each index is written at
    // most once and the writes never go past the end of the list. An index the table does not name
    // keeps the blank it started with.
    for (const BuiltInText &entry : DefaultTexts)
        texts[entry.row] = QString::fromUtf16(entry.text);
    // Returned by value; QStringList shares its data implicitly, so returning it copies no
    // strings.
    return texts;
}

