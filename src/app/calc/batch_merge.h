#pragma once
// "tav-calc merge": the result parts of a sharded batch or interference run
// put together (the kind told by the first part: its header, or the
// "direction" of its first JSON line; an interference run has two rows per
// table line).
//
//   tav-calc merge --table LINKS.csv --out RESULTS.csv|RESULTS.jsonl PART...
//
// Checks that the parts hold every row of the table exactly once, each part
// complete (no ".partial" file, no cut row, rows in table order), and writes
// the rows in table order: the same file one run of the whole table writes.
// The parts are read a row at a time, so any length costs little memory.
// Anything missing, repeated or foreign is refused (exit status 2) naming the
// part and the row, and nothing is written: OUT appears only whole (through
// OUT.partial, renamed at the end).

#include "app/calc/calc_command.h"

const TCalcCommand& batchMergeCommand();
