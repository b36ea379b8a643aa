// The few services of the host platform that the library uses: string
// comparison and letter tests in the Windows-1252 code page, and reads of
// the library's string table. (The listing store takes its memory itself,
// store/memory.h.)
// The Windows build maps them onto the system's own services; elsewhere
// they are implemented in platform.cpp with the same answers.
#pragma once

#include <stddef.h>

namespace zrsys {

// Equality of two zero-terminated texts ignoring case (Windows-1252 letters).
bool SysPlatformEqualNoCase(const char *a, const char *b);
// True for a letter of the Windows-1252 character set.
bool SysPlatformIsLetter(unsigned char c);
// Copies the string-table string with that id into buffer, cut to max - 1
// characters and terminated; returns the characters copied, 0 when there is
// no such string.
int SysPlatformLoadString(unsigned id, char *buffer, int max);
// Keeps the module handle that string-table reads go through (Windows).
void SysPlatformSetModule(void *module);

}  // namespace zrsys
