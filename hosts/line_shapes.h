// The shape test of each listing form (line_shape.h): one per host, its
// variants with a shape of their own, MLSD and EPLF, as the host table's
// rows name them. Each lives beside its host's parser.
#pragma once

#include <stdint.h>

#include "hosts/line_shape.h"

SysShape SysWindowsLineShape(const char *line, const char *end);
SysShape SysPcTcpLineShape(const char *line, const char *end);
SysShape SysOs2LineShape(const char *line, const char *end);
SysShape SysNetWareLineShape(const char *line, const char *end);
SysShape SysMvsLineShape(const char *line, const char *end);
SysShape SysMvsInterlinkLineShape(const char *line, const char *end);
SysShape SysVmLineShape(const char *line, const char *end);
SysShape SysAs400LineShape(const char *line, const char *end);
