#pragma once
// Properties of the input-data record readers (readIDRecord and the files that
// use its layout).

#include <string>

#include "base/input_data.h"

// A record whose every field differs from the default, so that a reader that
// leaves a field of the caller's record unread or half written shows.
TInputData callerRecord();

// The record in the file layout: two records with the same text hold the same
// values (reals are written with 17 digits, which tell every double apart).
std::string recordText(const TInputData& record);

// Checks that `before` is still the text of `record` after a refused read.
void requireUnchanged(const TInputData& record, const std::string& before);

// Checks that `reread`, read back from what was written of `read`, is the same.
void requireSameRecord(const TInputData& read, const TInputData& reread);
