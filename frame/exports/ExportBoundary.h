#pragma once

#include "orvek/Exports.h"

#include <QString>

#include <exception>
#include <functional>

namespace frame {

// Runs the body of an export so that no exception leaves it: the silent abort gives
// ORVEK_ABORTED, any other error ORVEK_FAILED with its text kept as the last-error text
// (a database error keeps its own code: "ORA-20001: ..."), success ORVEK_OK and an empty
// last-error text.
OrvekStatus RunExport(const std::function<void()>& body) noexcept;

// The text of the error that made the last export fail, UTF-8; "" after one that did not.
const char* LastErrorTextUtf8() noexcept;

// The message of an error as the user and the host read it.
QString ErrorMessage(std::exception_ptr error);

}  // namespace frame
