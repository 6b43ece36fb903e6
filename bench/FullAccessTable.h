#pragma once

#include "access/AccessTable.h"

// The request table the benchmarks load: both lists full (512 rows each),
// every row enabled and valid, registers and coils alternating.
AccessRow fullAccessRow(AccessList list, int i);
AccessTable fullAccessTable();
