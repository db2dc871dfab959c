#pragma once

// For tests only: the writer's calls to the system, replaced so that they
// fail as a full or failing card would. nullptr puts the real call back.
#include <sys/types.h>

namespace safefile_testing {

// Every write of the writer, to a temporary file or in place (else pwrite).
using WriteCall = ssize_t (*)(int fd, const void* bytes, size_t size, off_t offset);
void SetWrite(WriteCall write);

// Every read of the file rewritten in place, of its old bytes and of the
// read-back (else pread).
using ReadCall = ssize_t (*)(int fd, void* bytes, size_t size, off_t offset);
void SetRead(ReadCall read);

// Every sync of the writer, of a file or of a folder (else fsync).
using SyncCall = int (*)(int fd);
void SetSync(SyncCall sync);

// The making of the temporary file beside the target (else openat).
using CreateCall = int (*)(int folder, const char* name, int flags, mode_t mode);
void SetCreate(CreateCall create);

// The close of a file the writer wrote, temporary or in place (else close).
using CloseCall = int (*)(int fd);
void SetClose(CloseCall close);

// Every extended attribute given to a new file, its ACL too (else fsetxattr).
using SetAttributeCall = int (*)(int fd, const char* name, const void* value, size_t size, int flags);
void SetSetAttribute(SetAttributeCall setAttribute);

// The file system is taken to offer no way to reserve room, as some cannot.
void SetCannotReserve(bool cannotReserve);

} // namespace safefile_testing
