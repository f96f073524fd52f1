#include "platform/store/prefs.h"

#include "platform/core/log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <span>
#include <thread>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

// The one table. The CHECK keeps every value an integer or a string; a file whose table was
// made differently was not written by this game and counts as damaged.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL "
    "CHECK (typeof(value) IN ('integer', 'text'))) STRICT";

// Files SQLite keeps next to a database. They go aside with a damaged file, so that its stale
// write-ahead log is never replayed into the fresh store.
constexpr const char* kSideFiles[] = {"", "-wal", "-shm", "-journal"};

constexpr int kOpeningWaitMs = 5000, kWritingWaitMs = 250;
constexpr int kOpeningRetries = 100, kOpeningRetryMs = 50;

bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// An empty view may carry a null pointer, which SQLite would bind as NULL.
const char* bytesOf(std::string_view s) {
    return s.data() ? s.data() : "";
}

int clampToInt(sqlite3_int64 v) {
    return static_cast<int>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

std::string columnText(sqlite3_stmt* s, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

std::string fileUri(std::string_view path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

// The first findings of an integrity check, fit for one log line.
std::string oneLine(std::string text) {
    constexpr size_t kMax = 160;
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

} // namespace

void Prefs::CloseDb::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void Prefs::Finalize::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

Prefs::Prefs(Log& log, std::string path) : log_(log), path_(std::move(path)) {
    // Room for the keys read, so that remembering one in play allocates nothing.
    for (Recent& r : recent_) r.key.reserve(kRecentKeyRoom);
    open();
    makeRoomForNewKeys();
}

void Prefs::open() {
    if (path_.empty()) return;
    auto trouble = openFile();
    // Some steps of opening (the first switch to the write-ahead log) give up at once rather
    // than wait for a lock another copy of the game holds: try again for a while.
    for (int tries = 0; trouble && trouble->busy && tries < kOpeningRetries; ++tries) {
        db_.reset();
        clearValues();
        std::this_thread::sleep_for(std::chrono::milliseconds(kOpeningRetryMs));
        trouble = openFile();
    }
    if (trouble && trouble->damaged) {
        recoverDamaged(*trouble);
        if (!trouble->damaged) trouble = openFile();
    }
    if (trouble) {
        giveUpFile(trouble->reason);
        // Only a regular file is read: opening a pipe or a device would wait forever.
        std::error_code error;
        if (fs::is_regular_file(path_, error)) readValuesOnly();
    }
}

Prefs::~Prefs() = default;

void Prefs::makeRoomForNewKeys() {
    // Only ever grown: asked for less than it has, the table would be made again smaller.
    const size_t wanted = values_.size() + kSpareEntries;
    if (static_cast<float>(values_.bucket_count()) * values_.max_load_factor() <
        static_cast<float>(wanted))
        values_.reserve(wanted);
    if (spareEntries_.size() >= kSpareEntries) return;
    // Entries can only be made inside a map: made in one, then taken out.
    Values made;
    for (size_t i = spareEntries_.size(); i < kSpareEntries; ++i) {
        std::string key;
        key.reserve(kSpareKeyRoom);
        key.append(std::to_string(i));
        made.emplace(std::move(key), 0);
    }
    spareEntries_.reserve(kSpareEntries);
    while (!made.empty()) spareEntries_.push_back(made.extract(made.begin()));
}

std::string Prefs::defaultPath() {
    fs::path base;
    // Relative values are invalid for these variables and are ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        base = data;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    return (base / "axleball" / "prefs.sqlite3").string();
}

const Prefs::Value* Prefs::find(std::string_view key) const {
    for (const Recent& r : recent_)
        if (r.known && r.key == key) return r.value;
    auto it = values_.find(key);
    const Value* value = it == values_.end() ? nullptr : &it->second;
    Recent& r = recent_[nextRecent_];
    nextRecent_ = (nextRecent_ + 1) % kRecentKeys;
    r.key.assign(key);
    r.value = value;
    r.known = true;
    return value;
}

void Prefs::forgetReads() {
    for (Recent& r : recent_) r.known = false;
}

void Prefs::clearValues() {
    values_.clear();
    forgetReads();
}

int Prefs::getInt(std::string_view key) const {
    const int* v = std::get_if<int>(find(key));
    return v ? *v : 0;
}

std::string Prefs::getString(std::string_view key) const {
    const std::string* v = std::get_if<std::string>(find(key));
    return v ? *v : std::string();
}

bool Prefs::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void Prefs::setInt(std::string_view key, int value) {
    store(key, value);
}

void Prefs::setString(std::string_view key, std::string_view value) {
    store(key, std::string(value));
}

void Prefs::clearAll() {
    clearValues();
    if (deleteAll_) run(deleteAll_.get());
}

Prefs::Transaction::Transaction(Prefs& prefs) : prefs_(prefs) {
    if (prefs_.transactionDepth_++ == 0 && prefs_.begin_) prefs_.run(prefs_.begin_.get());
}

Prefs::Transaction::~Transaction() {
    if (--prefs_.transactionDepth_ == 0 && prefs_.commit_) prefs_.run(prefs_.commit_.get());
}

void Prefs::store(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else if (spareEntries_.empty() || key.size() > kSpareKeyRoom) {
        it = values_.emplace(std::string(key), std::move(value)).first;
        forgetReads();
    } else {
        Values::node_type entry = std::move(spareEntries_.back());
        spareEntries_.pop_back();
        entry.key().assign(key);
        entry.mapped() = std::move(value);
        it = values_.insert(std::move(entry)).position;
        forgetReads();
    }
    if (!upsert_) return;
    sqlite3_stmt* s = upsert_.get();
    const std::string& k = it->first;
    sqlite3_bind_text(s, 1, bytesOf(k), static_cast<int>(k.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&it->second)) {
        sqlite3_bind_int(s, 2, *i);
    } else {
        const std::string& text = std::get<std::string>(it->second);
        sqlite3_bind_text(s, 2, bytesOf(text), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    run(s);
}

void Prefs::run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    std::optional<Problem> failure = rc == SQLITE_DONE ? std::nullopt : problem(rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (failure) giveUpFile(failure->reason);
}

std::optional<Prefs::Problem> Prefs::openFile() {
    // SQLite would read such a name as an address with options (an in-memory store, say).
    if (path_.starts_with("file:"))
        return Problem{false, "a name beginning with 'file:' is not taken as a file name; "
                              "write ./file:... for a file of that name"};
    fs::path file(path_);
    std::error_code error;
    auto status = fs::status(file, error);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return Problem{false, "it is not a regular file"};
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    fs::create_directories(folder, error);
    if (error) return Problem{false, "cannot create its folder (" + error.message() + ")"};
    // SQLite keeps its log files next to the store, so the folder must be writable too.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return Problem{false,
                       "its folder is not writable (" + std::string(std::strerror(errno)) + ")"};
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) return problem(rc);
    // A second copy of the game starting at the same time may hold the lock while it creates
    // a fresh store: opening waits for it rather than give up.
    sqlite3_busy_timeout(db_.get(), kOpeningWaitMs);
    // Nothing is written before the file is known to be ours: a damaged or foreign file goes
    // aside exactly as it was found.
    if (auto p = checkIntegrity()) return p;
    if (auto p = useSchema()) return p;
    // In WAL mode a commit is in the log file by the time the write returns, so a killed game
    // loses nothing it was told was written. NORMAL leaves out the fsync of every commit, which
    // only an OS crash or power cut would need (and even then the file stays consistent).
    rc = sqlite3_exec(db_.get(), "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return problem(rc);
    if (auto p = loadValues()) return p;
    if (sqlite3_db_readonly(db_.get(), "main") == 1) return Problem{false, "it is read-only"};
    upsert_ = prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                      rc);
    if (upsert_) deleteAll_ = prepare("DELETE FROM prefs", rc);
    // IMMEDIATE takes the write lock at the start, so a group never fails halfway for a lock.
    if (deleteAll_) begin_ = prepare("BEGIN IMMEDIATE", rc);
    if (begin_) commit_ = prepare("COMMIT", rc);
    if (rc != SQLITE_OK) return problem(rc);
    // Once open, another copy holds the write lock for microseconds at a time; a write never
    // stalls the game for long.
    sqlite3_busy_timeout(db_.get(), kWritingWaitMs);
    return std::nullopt;
}

// A store that cannot be written may still be readable: play goes on with its values. In a
// locked folder SQLite cannot make the index file it reads a WAL store with, so the last try
// reads the main file alone, as it stood at the last checkpoint.
void Prefs::readValuesOnly() {
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        clearValues();
        sqlite3* raw = nullptr;
        std::string uri = fileUri(path_) + "?" + mode;
        int rc =
            sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        db_.reset(raw);
        bool read = rc == SQLITE_OK && !checkIntegrity() && !useSchema() && !loadValues();
        db_.reset();
        if (read) return;
    }
    clearValues();
}

std::optional<Prefs::Problem> Prefs::checkIntegrity() {
    int rc = SQLITE_OK;
    Statement check = prepare("PRAGMA quick_check", rc);
    if (!check) return problem(rc);
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return problem(rc);
    std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok") return Problem{true, "integrity check: " + oneLine(verdict)};
    return std::nullopt;
}

std::optional<Prefs::Problem> Prefs::useSchema() {
    int rc = SQLITE_OK;
    Statement find = prepare("SELECT (SELECT sql FROM sqlite_schema WHERE name = 'prefs'), "
                             "(SELECT count(*) FROM sqlite_schema)",
                             rc);
    if (!find) return problem(rc);
    rc = sqlite3_step(find.get());
    if (rc != SQLITE_ROW) return problem(rc);
    std::string table = columnText(find.get(), 0);
    bool blank = sqlite3_column_int(find.get(), 1) == 0;
    if (table == kCreateTable) return std::nullopt;
    if (!blank) return Problem{true, "it holds tables this game does not write"};
    rc = sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? std::nullopt : problem(rc);
}

std::optional<Prefs::Problem> Prefs::loadValues() {
    int rc = SQLITE_OK;
    Statement all = prepare("SELECT key, value FROM prefs", rc);
    if (!all) return problem(rc);
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
        std::string key = columnText(all.get(), 0);
        if (sqlite3_column_type(all.get(), 1) == SQLITE_INTEGER)
            values_[key] = clampToInt(sqlite3_column_int64(all.get(), 1));
        else
            values_[key] = columnText(all.get(), 1);
    }
    forgetReads();
    return rc == SQLITE_DONE ? std::nullopt : problem(rc);
}

std::optional<Prefs::Problem> Prefs::problem(int rc) const {
    std::string reason = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    int primary = rc & 0xff;
    int sys = db_ ? sqlite3_system_errno(db_.get()) : 0;
    if (sys != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR))
        reason += std::string(" (") + std::strerror(sys) + ")";
    return Problem{isDamage(rc), reason, primary == SQLITE_BUSY || primary == SQLITE_LOCKED};
}

Prefs::Statement Prefs::prepare(const char* sql, int& rc) const {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

void Prefs::closeStatements() {
    upsert_.reset();
    deleteAll_.reset();
    begin_.reset();
    commit_.reset();
}

void Prefs::recoverDamaged(Problem& trouble) {
    closeStatements();
    db_.reset();
    clearValues();
    std::error_code error;
    std::string aside = setAside(error);
    if (error) {
        trouble.reason += "; it could not be moved aside (" + error.message() + ")";
        return;
    }
    say("prefs: " + path_ + " was damaged (" + trouble.reason + "); moved it aside to " + aside +
        " and started a fresh store");
    notice_ = "Saved settings were damaged: the game started afresh and kept the old file.";
    trouble.damaged = false;
}

std::string Prefs::setAside(std::error_code& error) const {
    std::string stem = path_ + ".damaged-" + utcStamp();
    std::string aside = stem;
    auto taken = [&] {
        for (const char* side : kSideFiles) {
            std::error_code ignored;
            if (fs::exists(aside + side, ignored)) return true;
        }
        return false;
    };
    for (int n = 2; taken(); ++n) aside = stem + "-" + std::to_string(n);
    fs::rename(path_, aside, error);
    if (error) return {};
    for (const char* side : std::span(kSideFiles).subspan(1)) {
        std::error_code ignored;
        if (fs::exists(path_ + side, ignored)) fs::rename(path_ + side, aside + side, ignored);
    }
    return aside;
}

void Prefs::giveUpFile(const std::string& reason) {
    // Closing the file rolls back a group that was not committed.
    closeStatements();
    db_.reset();
    if (reported_) return;
    reported_ = true;
    notice_ = "Settings cannot be saved: changes last until the game is closed.";
    say("prefs: cannot use " + path_ + ": " + reason +
        "; settings are kept in memory for this session");
}

void Prefs::say(const std::string& text) const {
    log_.line(text);
    if (!log_.echo) std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace eng
