#pragma once
// The stand-in for the person who answers alerts (KU_ALERT_ANSWER, KU_ALERT_RECORD; see NSAlert.h).

#include <gtk/gtk.h>

namespace ku {

// Arms the dialog to press the button named by KU_ALERT_ANSWER once it is shown; does nothing when
// the variable is unset or names no button of the dialog.
void armAlertAnswer(GtkDialog* dialog);

} // namespace ku
