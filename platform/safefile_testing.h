#pragma once

// For tests only: the writer's calls to the system, replaced so that they
// fail as a full or failing card would. nullptr puts the real call back.
#include <sys/types.h>

namespace safefile_testing {

// Every write of the writer, to a temporary file or in place (else pwrite).
using WriteCall = ssize_t (*)(int fd, const void* bytes, size_t size, off_t offset);
void SetWrite(WriteCall write);

// Every sync of the writer, of a file or of a folder (else fsync).
using SyncCall = int (*)(int fd);
void SetSync(SyncCall sync);

// The file system is taken to offer no way to reserve room, as some cannot.
void SetCannotReserve(bool cannotReserve);

} // namespace safefile_testing
