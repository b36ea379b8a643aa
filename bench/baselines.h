// What the parsers are measured against: reading the same bytes with the
// least work a listing parser must do.
#pragma once

#include <string>

// Lines found with memchr: the limit of any line-by-line reader.
size_t MemchrLines(const std::string &text);
// Lines found with memchr and, within each, every word boundary found with
// a plain byte loop and recorded, as a tokenizer would before it reads any
// field.
size_t WordBoundaries(const std::string &text);

// Bytes per second of one of the above over text, from its fastest run in
// at least a fifth of a second: the run least disturbed by anything else on
// the machine, as the parsers' rates are taken.
double BaselineRate(const std::string &text, size_t (*reader)(const std::string &));
