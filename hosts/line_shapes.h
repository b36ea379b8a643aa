// The shape test of each listing form (line_shape.h): one per host, its
// variants with a shape of their own, MLSD and EPLF, as the host table's
// rows name them. Each lives beside its host's parser.
#pragma once

#include <stdint.h>

#include "hosts/line_shape.h"

SysShape SysUnixLineShape(const char *line, const char *end);
SysShape SysNtUnixLineShape(const char *line, const char *end);
SysShape SysNtDosLineShape(const char *line, const char *end);
SysShape SysBullLineShape(const char *line, const char *end);
SysShape SysOs9LineShape(const char *line, const char *end);
SysShape SysVmsLineShape(const char *line, const char *end);
SysShape SysTops20LineShape(const char *line, const char *end);
SysShape SysTandemLineShape(const char *line, const char *end);
SysShape SysMacLineShape(const char *line, const char *end);
SysShape SysVersaTermLineShape(const char *line, const char *end);
SysShape SysOtherLineShape(const char *line, const char *end);
SysShape SysMlsdLineShape(const char *line, const char *end);
SysShape SysEplfLineShape(const char *line, const char *end);
