// The link's lines on standard output.
#ifndef KU_LINK_LINK_LOG_H
#define KU_LINK_LINK_LOG_H

#include <functional>
#include <string>

// Writes the line and a line end with one call and flushes it: the network, ping and main threads
// all write here, and a line must neither mix with another nor wait in a buffer while the host runs.
void linkOut(const std::string& line);

// Writes the prefix, the text between double quotes and a line end as one line, like linkOut, but
// without first joining them into a copy of the text, which may be a message of any size.
void linkOutQuoted(const char* prefix, const std::string& text);

// Receives every line that linkOut writes, after it is written; for tests. An empty function stops it.
void setLinkOutObserver(std::function<void(const std::string&)> observer);

#endif
