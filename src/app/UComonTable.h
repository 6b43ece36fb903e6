#pragma once

// Table routines shared by every grid dialog: copying, pasting and exporting rows.
namespace UComon {
}  // namespace UComon
