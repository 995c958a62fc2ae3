#ifndef KU_IMPORT_C_LOCALE_FLOAT_H
#define KU_IMPORT_C_LOCALE_FLOAT_H

namespace kuImport {

// Reads [begin, end) as strtof does in the C locale, whatever locale the process has set, and
// never looks past end. Text that does not begin with a number reads 0.
float readFloatCLocale(const char* begin, const char* end);

} // namespace kuImport

#endif
