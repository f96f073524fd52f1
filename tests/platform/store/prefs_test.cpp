/*
 * Checks that a key-value store keeps its values in memory, on disk through SQLite, and across
 * kills, locks, damage and unusable paths. Disk tests often write through one Prefs, let it close
 * at the end of a block, then open a second on the same path, so that what is read came from the
 * file. The kill tests fork a child that reports on a pipe, send SIGKILL, and reopen what is left.
 * A Log handed to a store shows how often trouble was reported. TempDir gives a test its own
 * folder, and the helpers look at files and databases without going through Prefs.
 */
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "tests/platform/store/killed_child.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <thread>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace eng;
namespace fs = std::filesystem;

namespace {

/// A fresh directory for one test, removed (permissions restored) at the end.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp replaces the X's in place, so it needs a writable string of its own.
        std::string pattern = (fs::temp_directory_path() / "axle-prefs-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        // Nothing can be removed from a folder without write permission, and a test may have taken
        // it away. A folder is opened up here before the iterator steps into it, so its contents
        // are reached too.
        for (auto& e : fs::recursive_directory_iterator(path, ignored))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }
    std::string file(const std::string& name = "prefs.sqlite3") const {
        return (path / name).string();
    }
};

// A file that does not exist reads as an empty string, which lets a test compare before and after
// even when nothing should be created.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

int countLines(const Log& log, std::string_view text) {
    int n = 0;
    for (auto& l : log.recent()) n += l.find(text) != std::string::npos;
    return n;
}

std::vector<fs::path> setAsideFiles(const TempDir& dir) {
    std::vector<fs::path> found;
    for (auto& e : fs::directory_iterator(dir.path)) {
        std::string name = e.path().filename().string();
        if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            found.push_back(e.path());
    }
    return found;
}

// Opens read-only, so a missing file is reported and not created. SQLite answers a healthy
// database with the single row ok; otherwise the verdict is its first complaint or the error that
// stopped the check. The text belongs to the statement, so it is copied before sqlite3_finalize.
std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
        verdict = sqlite3_step(s) == SQLITE_ROW
                      ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                      : sqlite3_errmsg(db);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return verdict;
}

// sqlite3_open creates a missing file, which the damage cases use to build a foreign database from
// nothing. A failed ASSERT leaves only this function, not the test that called it.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

// The engine's own store has no file here. A missing key and a value of the other type read alike,
// as 0 or an empty string, so hasKey is what tells a stored value from none.
TEST(PrefsMemory, MissingKeysAndTypes) {
    Engine engine;
    Prefs& p = engine.prefs();
    EXPECT_FALSE(p.onDisk());
    EXPECT_EQ(p.getInt("gold"), 0);
    EXPECT_EQ(p.getString("gold"), "");
    EXPECT_FALSE(p.hasKey("gold"));

    p.setInt("Gold", 7);
    EXPECT_EQ(p.getInt("Gold"), 7);
    EXPECT_EQ(p.getInt("gold"), 0) << "keys are case-sensitive";
    EXPECT_EQ(p.getString("Gold"), "") << "an int read as a string";

    p.setString("Gold", "seven");
    EXPECT_EQ(p.getInt("Gold"), 0) << "the last write decides the type";
    EXPECT_EQ(p.getString("Gold"), "seven");

    p.setString("empty", "");
    EXPECT_TRUE(p.hasKey("empty"));
    p.clearAll();
    EXPECT_FALSE(p.hasKey("Gold"));
    EXPECT_FALSE(p.hasKey("empty"));
}

TEST(PrefsFile, ValuesSurviveReopen) {
    TempDir dir;
    std::string path = dir.file("made/on/demand/prefs.sqlite3");
    const std::string longText(100000, 'z');
    {
        Log log;
        Prefs p(log, path);
        ASSERT_TRUE(p.onDisk()) << (log.recent().empty() ? "" : log.recent().back());
        p.setInt("max", std::numeric_limits<int>::max());
        p.setInt("min", std::numeric_limits<int>::min());
        p.setInt("zero", 0);
        p.setInt("changed", 1);
        p.setInt("changed", 2);
        p.setString("name", "Blue");
        p.setString("empty", "");
        p.setString("long", longText);
        // An int and then a string under one key: after reopening getInt must give 0, so the old
        // value may not linger in the file.
        p.setInt("retyped", 5);
        p.setString("retyped", "now text");
    }
    Log log;
    Prefs p(log, path);
    EXPECT_TRUE(log.recent().empty());
    EXPECT_EQ(p.getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(p.getInt("min"), std::numeric_limits<int>::min());
    EXPECT_TRUE(p.hasKey("zero"));
    EXPECT_EQ(p.getInt("changed"), 2);
    EXPECT_EQ(p.getString("name"), "Blue");
    EXPECT_TRUE(p.hasKey("empty"));
    EXPECT_EQ(p.getString("empty"), "");
    EXPECT_EQ(p.getString("long"), longText);
    EXPECT_EQ(p.getString("retyped"), "now text");
    EXPECT_EQ(p.getInt("retyped"), 0);
    EXPECT_FALSE(p.hasKey("never"));
}

TEST(PrefsFile, ClearAllPersists) {
    TempDir dir;
    {
        Log log;
        Prefs p(log, dir.file());
        p.setInt("a", 1);
        p.setString("b", "two");
        p.clearAll();
        p.setInt("after", 3);
    }
    Log log;
    Prefs p(log, dir.file());
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_FALSE(p.hasKey("b"));
    EXPECT_EQ(p.getInt("after"), 3);
}

TEST(PrefsFile, StrangeKeysStoredVerbatim) {
    // SQL text, format marks, spaces and NUL all have to come back unchanged. The NUL key gives
    // its length, 10, because a plain literal would stop at the NUL, and the UTF-8 one is split
    // because the b and e of ber would be read as hex digits of the escape.
    const std::vector<std::string> keys = {
        "",
        "'",
        "\"",
        "'); DROP TABLE prefs; --",
        "a;b;c",
        "key",
        "Key",
        " key ",
        "%s%n%d",
        "back\\slash",
        "line\nbreak",
        std::string("nul\0inside", 10),
        "\xC3\x9C"
        "ber \xE2\x9A\xBD \xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
        std::string(5000, 'k'),
    };
    TempDir dir;
    {
        Log log;
        Prefs p(log, dir.file());
        // The value carries its key, so two keys that ran together would show. The first key is
        // then overwritten with an int, which is why the reading loop starts at 1.
        for (size_t i = 0; i < keys.size(); ++i) p.setString(keys[i], "v" + keys[i]);
        p.setInt(keys[0], 42);
    }
    Log log;
    Prefs p(log, dir.file());
    EXPECT_EQ(p.getInt(""), 42);
    for (size_t i = 1; i < keys.size(); ++i) {
        EXPECT_TRUE(p.hasKey(keys[i])) << i;
        EXPECT_EQ(p.getString(keys[i]), "v" + keys[i]) << i;
    }
    EXPECT_FALSE(p.hasKey("nul")) << "a key is not cut at a NUL byte";
    EXPECT_FALSE(p.hasKey("KEY"));
}

// A child process writes as fast as it can and reports each write once setInt/setString has
// returned; it is killed in the middle of the burst. Everything it reported must be on disk.
TEST(PrefsFile, AcknowledgedWritesSurviveKill) {
    // 97 is odd, so a key gets an int on one pass and a string on the next: write 0 stores an int
    // under k0 and write 97 a string. 3000 writes are nearly 31 passes over the keys.
    constexpr int kKeys = 97;
    constexpr int kAcksBeforeKill = 3000;
    TempDir dir;
    const std::string path = dir.file();
    auto key = [](int i) { return "k" + std::to_string(i % kKeys); };
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        Log log;
        // Opened after the fork, because an SQLite connection must not be carried across one. The
        // child leaves by _exit or by the kill, so it does not run on into the parent's half of
        // the test.
        Prefs p(log, path);
        if (!p.onDisk()) _exit(1);
        for (int i = 0;; ++i) {
            if (i % 2 == 0)
                p.setInt(key(i), i);
            else
                p.setString(key(i), std::to_string(i) + ":" + std::string(300, 'x'));
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
        }
    }
    // The parent's copy of the write end must go, or the last readAck loop would wait for ever
    // after the child's death instead of reaching the end of the pipe.
    close(fds[1]);
    int acked = 0;
    auto readAck = [&] {
        int i = -1;
        if (read(fds[0], &i, sizeof i) != sizeof i) return false;
        EXPECT_EQ(i, acked);
        ++acked;
        return true;
    };
    while (acked < kAcksBeforeKill && readAck()) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped early, status " << status;
    // Reports sent before the kill are still in the pipe, and those writes count as acknowledged
    // too.
    while (readAck()) {
    }
    close(fds[0]);
    ASSERT_GE(acked, kAcksBeforeKill);

    EXPECT_EQ(integrityOf(path), "ok");
    Log log;
    Prefs p(log, path);
    for (int k = 0; k < kKeys; ++k) {
        // The last acknowledged write to key k is the largest i below acked with i % 97 == k. With
        // acked = 3000 and k = 5, (2999 - 5) % 97 is 84, and 2999 - 84 = 2915, which is 30 * 97 +
        // 5.
        int last = acked - 1 - ((acked - 1 - k) % kKeys + kKeys) % kKeys;
        std::string text = p.getString(key(k));
        // getString gives an empty text for an int, so that picks the reader; stoi stops at the
        // colon, so a text starting 2915: gives 2915.
        int found = text.empty() ? p.getInt(key(k)) : std::stoi(text);
        // The write after the last report may or may not have landed.
        bool inFlight = found == acked && acked % kKeys == k;
        EXPECT_TRUE(found == last || inFlight) << "key " << k << " holds " << found;
        EXPECT_EQ(text.empty(), found % 2 == 0) << "key " << k;
    }
}

// A child process moves an amount between two keys, and counts the moves in a third, in
// transactions (nested, as a caller's group may hold another's) and is killed in the middle of
// the burst, again and again on the same file. Whatever moment the kill lands on, the file
// holds whole moves only.
TEST(PrefsFile, AKillLeavesATransactionWholeOrAbsent) {
    constexpr int kTotal = 1000000, kMove = 7, kKills = 12;
    TempDir dir;
    const std::string path = dir.file();
    for (int round = 0; round < kKills; ++round) {
        // Each round waits for 37 more moves than the one before, from 50 up to 457, so the kills
        // meet the file at different points.
        const killtest::Killed k = killtest::killAfter(50 + round * 37, 0, [&](int ackFd) {
            Log log;
            Prefs p(log, path);
            if (!p.onDisk()) _exit(1);
            // Only the first round finds no a and seeds it; later rounds go on from what the last
            // kill left.
            if (!p.hasKey("a")) p.setInt("a", kTotal);
            for (int i = 0;; ++i) {
                {
                    // inner ends before outer, and the block before the report, so a reported move
                    // is committed. After three moves a is 999979, b is 21 and moves is 3, and a +
                    // b is still 1000000.
                    Prefs::Transaction outer(p);
                    p.setInt("a", p.getInt("a") - kMove);
                    Prefs::Transaction inner(p);
                    p.setInt("b", p.getInt("b") + kMove);
                    p.setString("moves", std::to_string(p.getInt("b") / kMove));
                }
                if (write(ackFd, &i, sizeof i) != sizeof i) _exit(2);
            }
        });
        ASSERT_TRUE(k.bySignal) << "the child stopped early";

        EXPECT_EQ(integrityOf(path), "ok");
        Log log;
        Prefs p(log, path);
        EXPECT_EQ(p.getInt("a") + p.getInt("b"), kTotal) << "after kill " << round;
        EXPECT_EQ(p.getString("moves"), std::to_string(p.getInt("b") / kMove));
        EXPECT_EQ(p.getInt("b") % kMove, 0);
    }
}

TEST(PrefsMemory, ATransactionWithoutAFileKeepsItsWrites) {
    Log log;
    Prefs p(log, "");
    {
        Prefs::Transaction t(p);
        p.setInt("gold", 5);
        EXPECT_EQ(p.getInt("gold"), 5) << "a write is read back inside its transaction";
    }
    EXPECT_EQ(p.getInt("gold"), 5);
}

TEST(PrefsFile, UnusableLocationReportedOnceAndPlayGoesOn) {
    TempDir dir;
    writeBytes(dir.path / "plain-file", "not a folder");
    // Opening a pipe for reading blocks until a writer comes, so a store that simply opened it
    // would hang the test.
    ASSERT_EQ(mkfifo((dir.path / "pipe").c_str(), 0600), 0);
    const std::string cases[] = {
        dir.path.string(),                                    // a directory
        (dir.path / "plain-file" / "prefs.sqlite3").string(), // under a regular file
        (dir.path / "pipe").string(),                         // a pipe: opening it would wait
        "/dev/zero",                                          // a device
        "file:" + (dir.path / "p?mode=memory").string(),      // an SQLite address
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        Log log;
        Prefs p(log, path);
        EXPECT_FALSE(p.onDisk());
        p.setInt("gold", 10);
        p.setString("name", "Red");
        p.clearAll();
        p.setInt("gold", 11);
        EXPECT_EQ(p.getInt("gold"), 11);
        EXPECT_EQ(countLines(log, path), 1);
        EXPECT_EQ(countLines(log, "cannot use"), 1);
    }
    EXPECT_FALSE(fs::exists(dir.path / "p")) << "an address writes nothing anywhere";
    EXPECT_TRUE(fs::is_directory(dir.path)) << "a directory is never set aside";
    EXPECT_EQ(readBytes(dir.path / "plain-file"), "not a folder");
    EXPECT_TRUE(setAsideFiles(dir).empty());
}

// Another process holds the write lock longer than the store waits: the failed write is
// reported once and the session goes on in memory, leaving the file as it was.
TEST(PrefsFile, WriteFailureMidSessionReportedOnce) {
    TempDir dir;
    const std::string path = dir.file();
    Log log;
    auto p = std::make_unique<Prefs>(log, path);
    p->setInt("before", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Both writes come while the other connection has the lock. The first fails on disk, and the
    // second must add no line of its own.
    p->setInt("during", 2);
    p->setString("later", "three");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(p->onDisk());
    EXPECT_EQ(countLines(log, path), 1);
    EXPECT_EQ(p->getInt("during"), 2);
    EXPECT_EQ(p->getString("later"), "three");
    p.reset();

    Prefs reopened(log, path);
    EXPECT_EQ(reopened.getInt("before"), 1);
    EXPECT_FALSE(reopened.hasKey("during"));
    EXPECT_FALSE(reopened.hasKey("later"));
}

// Root writes through permissions, so these only run for an ordinary user.
TEST(PrefsFile, ReadOnlyPlacesReportedOnce) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    const fs::path locked = dir.path / "locked";
    fs::create_directory(locked);
    const std::string inLocked = (locked / "prefs.sqlite3").string();
    const std::string readOnly = dir.file("read-only.sqlite3");
    for (const std::string& path : {inLocked, readOnly}) {
        Log log;
        // Seeded while both places can still be written; the temporary store closes at the end of
        // the statement, before permissions change.
        Prefs(log, path).setInt("gold", 5);
    }
    fs::permissions(readOnly, fs::perms::owner_read);
    // SQLite needs to create a journal beside the database, so a folder without write permission
    // blocks writes even to a file that allows them. Execute permission stays, so that files
    // inside can still be opened.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const struct {
        std::string path;
        int gold;
    } cases[] = {{(locked / "missing.sqlite3").string(), 0}, {inLocked, 5}, {readOnly, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string before = readBytes(c.path);
        Log log;
        Prefs p(log, c.path);
        EXPECT_FALSE(p.onDisk());
        EXPECT_EQ(p.getInt("gold"), c.gold) << "what can be read is played with";
        p.setInt("gold", 6);
        p.setInt("gold", 7);
        EXPECT_EQ(p.getInt("gold"), 7);
        EXPECT_EQ(countLines(log, c.path), 1);
        EXPECT_EQ(readBytes(c.path), before);
    }
    EXPECT_FALSE(fs::exists(cases[0].path));
}

TEST(PrefsFile, DamagedFileSetAsideAndFreshStoreStarted) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"garbage",
         [](const std::string& p) { writeBytes(p, std::string(3000, '\x5a') + "junk"); }},
        {"foreign tables",
         [](const std::string& p) { runSql(p, "CREATE TABLE scores (who TEXT, points INT)"); }},
        {"prefs table of another shape",
         [](const std::string& p) { runSql(p, "CREATE TABLE prefs (key TEXT, value TEXT)"); }},
        {"torn pages",
         [](const std::string& p) {
             {
                 Log log;
                 Prefs prefs(log, p);
                 for (int i = 0; i < 400; ++i) prefs.setString("key" + std::to_string(i), "v");
             }
             std::string bytes = readBytes(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // The second block of 4096 bytes is overwritten. The first, with SQLite's header,
             // stays whole, so the file still looks like a database and the damage lies deeper in.
             bytes.replace(4096, 4096, std::string(4096, '\x01'));
             writeBytes(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file();
        std::map<fs::path, std::string> kept;
        // Twice in a row: the second damaged file must not overwrite the first.
        for (size_t round = 1; round <= 2; ++round) {
            c.damage(path);
            const std::string damaged = readBytes(path);
            {
                Log log;
                Prefs p(log, path);
                EXPECT_TRUE(p.onDisk());
                EXPECT_EQ(countLines(log, "damaged"), 1);
                EXPECT_TRUE(log.contains(path));
                EXPECT_FALSE(p.hasKey("key1"));
                p.setInt("fresh", 1);
            }
            auto aside = setAsideFiles(dir);
            ASSERT_EQ(aside.size(), round);
            for (auto& f : aside) {
                // emplace adds an entry only for a path not seen before. In round 2 the file from
                // round 1 is thus compared with its own bytes, and the new one with damaged.
                auto earlier = kept.emplace(f, damaged).first;
                EXPECT_EQ(readBytes(f), earlier->second) << "a damaged file is kept byte for byte";
            }

            Log log;
            Prefs p(log, path);
            EXPECT_EQ(p.getInt("fresh"), 1);
            EXPECT_TRUE(log.recent().empty());
            fs::remove(path);
        }
    }
}

TEST(PrefsDefaultPath, FollowsDataHome) {
    struct Case {
        const char* dataHome;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/axleball/prefs.sqlite3"},
        {nullptr, "/home/u", "/home/u/.local/share/axleball/prefs.sqlite3"},
        {"", "/home/u", "/home/u/.local/share/axleball/prefs.sqlite3"},
        {"relative/dir", "/home/u", "/home/u/.local/share/axleball/prefs.sqlite3"},
        {nullptr, nullptr, ""},
    };
    // Copied into a string, since setenv may invalidate what getenv returned; nullopt keeps an
    // unset variable apart from an empty one.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    auto dataHome = saved("XDG_DATA_HOME");
    auto home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.dataHome);
        put("HOME", c.home);
        EXPECT_EQ(Prefs::defaultPath(), c.expected);
    }
    // The environment belongs to the whole process, so it is put back for later tests; the loop
    // uses EXPECT, which does not return early.
    put("XDG_DATA_HOME", dataHome ? dataHome->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

// Two copies of the game starting at once on a fresh store both use the file: the second
// waits for the lock the first holds while it creates the store.
TEST(PrefsFile, TwoStartingAtOnceBothUseTheFile) {
    TempDir dir;
    for (int round = 0; round < 20; ++round) {
        const std::string path = (dir.path / ("p" + std::to_string(round))).string();
        // One log per store, as the two constructors run on different threads; b is read only
        // after join.
        Log logA, logB;
        std::unique_ptr<Prefs> a, b;
        std::thread other([&] { b = std::make_unique<Prefs>(logB, path); });
        a = std::make_unique<Prefs>(logA, path);
        other.join();
        EXPECT_TRUE(a->onDisk() && b->onDisk()) << "round " << round;
        a->setInt("gold", round);
        EXPECT_EQ(countLines(logA, "cannot use") + countLines(logB, "cannot use"), 0);
    }
}

// A transaction's writes reach the file together: a child process killed in the middle of one
// leaves none of them, and one that returned leaves all of them.
TEST(PrefsFile, AKilledTransactionLeavesNoneOfItsWrites) {
    TempDir dir;
    const std::string path = dir.file();
    {
        Log log;
        Prefs p(log, path);
        Prefs::Transaction t(p);
        p.setInt("gold", 250);
        p.setInt("locked", 1);
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        Log log;
        Prefs p(log, path);
        {
            Prefs::Transaction t(p);
            p.setInt("gold", 0);
            p.setString("item", "car 1");
            char done = 1;
            // The byte tells the parent that two writes are made and the transaction is still
            // open. pause() then holds it open, so the kill cannot come too early or after the
            // commit.
            if (write(fds[1], &done, 1) != 1) _exit(2);
            pause(); // killed here, before the last write and the commit
            p.setInt("locked", 0);
        }
        _exit(0);
    }
    close(fds[1]);
    char done = 0;
    ASSERT_EQ(read(fds[0], &done, 1), 1);
    close(fds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(integrityOf(path), "ok");
    Log log;
    Prefs p(log, path);
    EXPECT_EQ(p.getInt("gold"), 250);
    EXPECT_EQ(p.getInt("locked"), 1);
    EXPECT_FALSE(p.hasKey("item"));
    // The same writes run to the end are all there, nested transactions joining the outer one.
    {
        Prefs::Transaction outer(p);
        p.setInt("gold", 0);
        {
            Prefs::Transaction inner(p);
            p.setString("item", "car 1");
        }
        p.setInt("locked", 0);
    }
    // A second store on the same file, while p is still open, shows that the values were committed
    // and not just held by p.
    Prefs again(log, path);
    EXPECT_EQ(again.getInt("gold"), 0);
    EXPECT_EQ(again.getString("item"), "car 1");
    EXPECT_EQ(again.getInt("locked"), 0);
}
