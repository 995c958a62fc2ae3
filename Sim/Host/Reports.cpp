/*
 * Keeps a bounded log of report lines, each with a kind, guarded by one mutex, and can also echo
 * each line to a stream. Debug text arrives in fragments through debugOutput, which cuts it at
 * newlines and holds back an unended tail until more text or flush comes; add records a whole line
 * at once. Both paths end in addLocked, which must run with the mutex held; it trims the log to
 * the last keptReportLines lines and writes the echo. Readers take copies under the same lock.
 */
#include "Reports.h"

namespace hostsim {

// A value outside the listed enumerators, such as one cast from an integer, falls through to "[?]
// ".
const char* reportPrefix(ReportKind kind) {
    switch (kind) {
    case ReportKind::Debug:
        return "[debug] ";
    case ReportKind::Report:
        return "[report] ";
    case ReportKind::Alert:
        return "[alert] ";
    case ReportKind::Dialog:
        return "[dg] ";
    case ReportKind::Host:
        return "[host] ";
    case ReportKind::Script:
        return "[script] ";
    }
    return "[?] ";
}

void Reports::setEcho(std::FILE* stream) {
    std::lock_guard<std::mutex> lock(mutex);
    echo = stream;
}

void Reports::debugOutput(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    pendingDebug += text;
    std::size_t start = 0;
    // Trace: pending "ab\ncd" finds end 2, records "ab" and sets start 3; the next find fails, so
    // "cd" waits. A text of just "\n" records one empty line.
    for (std::size_t end = pendingDebug.find('\n'); end != std::string::npos;
         end = pendingDebug.find('\n', start)) {
        addLocked(ReportKind::Debug, pendingDebug.substr(start, end - start));
        start = end + 1;
    }
    // Erases only the recorded part, so an unended tail waits for the next call or flush.
    pendingDebug.erase(0, start);
}

void Reports::flush() {
    std::lock_guard<std::mutex> lock(mutex);
    if (!pendingDebug.empty()) {
        addLocked(ReportKind::Debug, pendingDebug);
        pendingDebug.clear();
    }
}

void Reports::add(ReportKind kind, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    addLocked(kind, text);
}

void Reports::addLocked(ReportKind kind, const std::string& text) {
    recorded.push_back(ReportLine{kind, text});
    // Pushing and then popping keeps the deque at most keptReportLines long, dropping the oldest
    // line.
    if (recorded.size() > keptReportLines) {
        recorded.pop_front();
    }
    if (echo != nullptr) {
        // One write per line, so that lines of other threads never cut into it.
        const std::string line = reportPrefix(kind) + text + "\n";
        std::fwrite(line.data(), 1, line.size(), echo);
        std::fflush(echo);
    }
}

std::vector<ReportLine> Reports::lines() const {
    std::lock_guard<std::mutex> lock(mutex);
    return {recorded.begin(), recorded.end()};
}

std::vector<std::string> Reports::texts(ReportKind kind) const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> result;
    for (const ReportLine& line : recorded) {
        if (line.kind == kind) {
            result.push_back(line.text);
        }
    }
    return result;
}

bool Reports::contains(ReportKind kind, const std::string& text) const {
    std::lock_guard<std::mutex> lock(mutex);
    for (const ReportLine& line : recorded) {
        if (line.kind == kind && line.text == text) {
            return true;
        }
    }
    return false;
}

void Reports::clear() {
    std::lock_guard<std::mutex> lock(mutex);
    recorded.clear();
    pendingDebug.clear();
}

} // namespace hostsim
