// Everything the host shows or writes for the user: debug output, the report
// window, alerts, dialog-manager calls and the host's own notes. Each line is
// recorded (tests read them) and, when echo is on, printed to standard error
// with its kind as prefix, e.g. "[debug] importFiles Start!". Nothing here
// ever waits for a user: an alert answers its default button at once.
#ifndef HOSTSIM_REPORTS_H
#define HOSTSIM_REPORTS_H

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace hostsim {

enum class ReportKind {
    Debug,  // "[debug] "  the host's debug output (DBPrintf)
    Report, // "[report] " a line in the report window (ACAPI_WriteReport)
    Alert,  // "[alert] "  an alert: "<title>: <text>" and " | <detail>" when there is one
    Dialog, // "[dg] "     a dialog-manager call and its arguments
    Host,   // "[host] "   the host's own notes: loading, entry points, caught exceptions
    Script, // "[script] " an error in the driving script
};

const char* reportPrefix(ReportKind kind);

struct ReportLine {
    ReportKind kind;
    std::string text;
};

class Reports {
public:
    // Null: record only.
    void setEcho(std::FILE* stream);

    // Text as DBPrintf produced it: whole lines are recorded as they end,
    // a last unended part waits for the rest of its line.
    void debugOutput(const std::string& text);
    // Records what is left of an unended debug line.
    void flush();

    void add(ReportKind kind, const std::string& text);

    std::vector<ReportLine> lines() const;
    std::vector<std::string> texts(ReportKind kind) const;
    bool contains(ReportKind kind, const std::string& text) const;
    void clear();

private:
    void addLocked(ReportKind kind, const std::string& text);

    mutable std::mutex mutex;
    std::FILE* echo = nullptr;
    std::string pendingDebug;
    std::vector<ReportLine> recorded;
};

} // namespace hostsim

#endif
