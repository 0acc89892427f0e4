// What the program does when memory runs out outside a command: in an edit a user asked
// for (a paste of megabytes, say), the edit is not made, the user is told, and the program
// goes on with every box as it was.
#pragma once

#include <new>
#include <utility>

namespace platform {

// The report of the shortage, in the report box (or, with no room even for that, on
// standard error).
void reportOutOfMemory();

// Runs `edit`; true when it ran to its end, false when memory ran out and was reported.
template <class Edit>
bool withinMemory(Edit&& edit)
{
    try {
        std::forward<Edit>(edit)();
        return true;
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
        return false;
    }
}

} // namespace platform
