// The hosts' parsers and path rules, as the host table's rows name them;
// each is defined in its host's file. The rules several hosts share are in
// slash.h, backslash.h and opaque.h.
#pragma once

#include "hosts/host.h"

void SysUnixParse(SysList &list, const SysListingText &in);
extern const SysPathRules kSysUnixPaths;

void SysWindowsParse(SysList &list, const SysListingText &in);
void SysPcTcpParse(SysList &list, const SysListingText &in);

void SysVmParse(SysList &list, const SysListingText &in);

void SysBullParse(SysList &list, const SysListingText &in);

void SysMacParse(SysList &list, const SysListingText &in);
void SysMacVersaTermParse(SysList &list, const SysListingText &in);
void SysMacXelqaParse(SysList &list, const SysListingText &in);
extern const SysPathRules kSysMacPaths;
extern const SysPathRules kSysMacSlashPaths;

void SysTops20Parse(SysList &list, const SysListingText &in);

void SysVmsParse(SysList &list, const SysListingText &in);
void SysVmsNameListParse(SysList &list, const char *text, const char *end);
extern const SysPathRules kSysVmsPaths;

void SysOs2Parse(SysList &list, const SysListingText &in);

void SysMvsParse(SysList &list, const SysListingText &in);
void SysMvsInterlinkParse(SysList &list, const SysListingText &in);
extern const SysPathRules kSysMvsPaths;

void SysOtherParse(SysList &list, const SysListingText &in);

void SysNtParse(SysList &list, const SysListingText &in);
void SysNtDosParse(SysList &list, const SysListingText &in);

void SysTandemParse(SysList &list, const SysListingText &in);

void SysAs400Parse(SysList &list, const SysListingText &in);

void SysOs9Parse(SysList &list, const SysListingText &in);

void SysNetWareParse(SysList &list, const SysListingText &in);
extern const SysPathRules kSysNetWarePaths;

void SysMlsdParse(SysList &list, const SysListingText &in);
void SysEplfParse(SysList &list, const SysListingText &in);
