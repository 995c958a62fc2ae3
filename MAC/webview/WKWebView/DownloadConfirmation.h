#pragma once
// The confirmation the person answers before a buildup file is downloaded: nine lines, two of them
// empty, with no line feed at the end.

inline constexpr const char* downloadQuestion = "Download";

inline constexpr const char* downloadConfirmationText =
    "Bitte bestätigen Sie den Download dieses Mehrschichtigen Bauteils.\n"
    "\n"
    "Um dieses (oder mehrere zuvor downgeloadete Mehrschichtige(n) Bauteil(e) in ArchiCAD zu importieren "
    "gehen Sie in ArchiCAD bitte folgendermaßen vor:\n"
    "\n"
    "1. Schließen Sie das Plugin-Fenster und kehren Sie zu ArchiCAD zurück.\n"
    "2. Gehen Sie zur Kavrel-Uston DE BIM Plugin Palette\n"
    "3. Klicken Sie in der Palette auf den rechten grauen Upload-Pfeil\n"
    "4. Nach jedem erfolgreich importierten Mehrschichtigen Bauteil erhalten Sie eine Bestätigungsnachricht. "
    "Bestätigen Sie jede dieser Benachrichtigungen um fortzufahren.\n"
    "5. Falls ein Mehrschichtiges Bauteil in ArchiCAD bereits vorhanden war, erhalten Sie hierüber ebenfalls "
    "eine Benachrichtigung. Bestätigen Sie diese Benachrichtigung um fortzufahren.";
