// The shape test of each listing form (line_shape.h): one per host, its
// variants with a shape of their own, MLSD and EPLF, as the host table's
// rows name them. Each lives beside its host's parser.
#pragma once

#include <stdint.h>

#include "hosts/line_shape.h"

SysShape SysUnixLineShape(const char *line, const char *end);
SysShape SysNtUnixLineShape(const char *line, const char *end);
SysShape SysNtDosLineShape(const char *line, const char *end);
SysShape SysMacLineShape(const char *line, const char *end);
SysShape SysVersaTermLineShape(const char *line, const char *end);
