#include "app/UComonTable.h"
