/*
 * Joins the authority folder and the file name; whether the file exists is never checked.
 */
#include "TestAuthority.h"

namespace testsupport {

std::string testca(const std::string& file) {
    return std::string(KU_TESTCA_DIR) + "/" + file;
}

} // namespace testsupport
