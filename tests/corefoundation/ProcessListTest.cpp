/*
 * Tests proc_listpids and proc_pidpath. The list is sized by a first call without a buffer and
 * then filled. The path of this process is compared with the /proc/self/exe link, and tables fix
 * the errno for each wrong buffer size and each unknown process.
 */
#include <libproc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The first call, with a null buffer, returns the bytes needed. The second fills at most that many
// and returns the bytes written, and the resize turns those bytes back into a count of pids.
std::vector<int> listPids() {
    const int needed = proc_listpids(PROC_ALL_PIDS, 0, nullptr, 0);
    EXPECT_GT(needed, 0);
    EXPECT_EQ(needed % static_cast<int>(sizeof(int)), 0);
    std::vector<int> pids(static_cast<std::size_t>(needed) / sizeof(int));
    const int written = proc_listpids(PROC_ALL_PIDS, 0, pids.data(), needed);
    EXPECT_GE(written, 0);
    // A negative result becomes an empty list instead of a huge unsigned size.
    pids.resize(static_cast<std::size_t>(std::max(written, 0)) / sizeof(int));
    return pids;
}

TEST(ProcessListTest, ListsThisProcess) {
    const std::vector<int> pids = listPids();
    EXPECT_NE(std::find(pids.begin(), pids.end(), static_cast<int>(getpid())), pids.end());
    EXPECT_EQ(std::count(pids.begin(), pids.end(), 0), 0);
}

TEST(ProcessListTest, FillsNoMoreThanTheBufferHolds) {
    int pids[3] = {0, 0, -7};
    // With a 4-byte int, 11 bytes hold only two whole pids, so the call must return 8 and leave
    // the third slot's -7 untouched.
    EXPECT_EQ(proc_listpids(PROC_ALL_PIDS, 0, pids, static_cast<int>(2 * sizeof(int) + 3)),
              static_cast<int>(2 * sizeof(int)));
    EXPECT_GT(pids[0], 0);
    // The pids are expected in ascending order.
    EXPECT_GT(pids[1], pids[0]);
    EXPECT_EQ(pids[2], -7);
    EXPECT_EQ(proc_listpids(PROC_ALL_PIDS, 0, pids, 0), 0);
}

TEST(ProcessListTest, OnlyAllPidsIsKnown) {
    errno = 0;
    EXPECT_EQ(proc_listpids(2, 0, nullptr, 0), -1);
    EXPECT_EQ(errno, EINVAL);
}

TEST(ProcessListTest, PathOfThisProcessIsItsExecutable) {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    ASSERT_GT(length, 0);
    char path[PROC_PIDPATHINFO_MAXSIZE];
    // The 'x' fill proves that the call wrote its own zero. Without that zero, std::string(path)
    // would read past the path.
    std::fill(std::begin(path), std::end(path), 'x');
    // The result is the length without the zero, the same count that readlink returns.
    EXPECT_EQ(proc_pidpath(static_cast<int>(getpid()), path, sizeof path), length);
    EXPECT_EQ(std::string(path), std::string(self, static_cast<std::size_t>(length)));
}

TEST(ProcessListTest, PathBufferSizeAndUnknownProcesses) {
    struct Case {
        int pid;
        uint32_t size;
        int error;
    };
    const int self = static_cast<int>(getpid());
    // Every failing case returns 0. A size below PROC_PIDPATHINFO_SIZE gives ENOMEM and one above
    // the maximum gives EOVERFLOW. Pid 0 or a negative pid gives ESRCH, and a pid with no process
    // gives ENOENT.
    const Case cases[] = {
        {self, PROC_PIDPATHINFO_SIZE - 1, ENOMEM},   {self, PROC_PIDPATHINFO_MAXSIZE + 1, EOVERFLOW},
        {0, PROC_PIDPATHINFO_MAXSIZE, ESRCH},        {-1, PROC_PIDPATHINFO_MAXSIZE, ESRCH},
        {INT_MAX, PROC_PIDPATHINFO_MAXSIZE, ENOENT},
    };
    // One byte beyond the maximum, so the EOVERFLOW case names a size the buffer really has.
    std::vector<char> buffer(PROC_PIDPATHINFO_MAXSIZE + 1);
    for (const Case& c : cases) {
        errno = 0;
        EXPECT_EQ(proc_pidpath(c.pid, buffer.data(), c.size), 0) << c.pid << " " << c.size;
        EXPECT_EQ(errno, c.error) << c.pid << " " << c.size;
    }
    // PROC_PIDPATHINFO_SIZE itself is the smallest size that is accepted.
    EXPECT_GT(proc_pidpath(self, buffer.data(), PROC_PIDPATHINFO_SIZE), 0);
}

} // namespace
