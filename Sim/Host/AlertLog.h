// Every alert the host showed, whole: the report window's line says what it told the user, this
// keeps what kind of alert it was and which buttons it offered.
#ifndef HOSTSIM_ALERTLOG_H
#define HOSTSIM_ALERTLOG_H

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace hostsim {

struct ShownAlert {
    short kind = 0; // the dialog manager's alert kind (DG_ERROR -1, DG_WARNING -2, DG_INFORMATION -3)
    std::string title;
    std::string text;
    std::string detail;
    std::array<std::string, 3> buttons; // an empty text: no such button
};

// Alerts come from any thread the add-on calls from.
class AlertLog {
public:
    void add(ShownAlert alert);
    std::vector<ShownAlert> all() const;

private:
    mutable std::mutex mutex;
    std::vector<ShownAlert> alerts;
};

} // namespace hostsim

#endif
