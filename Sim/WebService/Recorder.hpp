#pragma once

#include <cstddef>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace websim {

// Everything the service sees, one JSON object a line, kept in memory for GET /control/log
// and appended to the record file when there is one. Texts are written byte for byte.
class Recorder {
public:
    // Throws std::runtime_error when the record file cannot be opened.
    explicit Recorder(const std::string& record_file);

    using Fields = std::vector<std::pair<std::string, std::string>>;

    void http(const std::string& method, const std::string& target, const std::string* token);
    void ws_open(int id, const std::string& target, const Fields& headers, const std::string* token);
    void ws_text(int id, const char* direction, const std::string& text);
    void ws_close_sent(int id, int status); // status < 0: a close frame without a status
    void ws_drop(int id);
    void ws_end(int id, const std::string& why, int status, const std::string& reason);
    void control(const std::string& method, const std::string& target, int result);

    std::string lines() const;

private:
    void add(std::string line);

    std::ofstream file_;
    std::string lines_;
    std::size_t next_seq_ = 1;
    bool full_ = false;
};

} // namespace websim
