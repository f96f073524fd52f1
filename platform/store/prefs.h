#pragma once
// Prefs: the game's saved settings and progress, integers and strings under string keys, kept
// in memory and written at once to one SQLite file.
//
// Each key holds one value: the last write decides whether it is an integer or a string, and
// reading it as the other type gives 0 / "" (a missing key reads the same). Keys are compared
// byte for byte, so they are case-sensitive and stored verbatim.
//
// Every write has reached the file when it returns (the writes of a transaction together, when the
// outermost transaction ends), so a killed game loses nothing it saved.
// Play never depends on the file: a file that cannot be opened or written is reported once and
// the values go on in memory for the session; a damaged file is renamed aside (never deleted)
// and a fresh one started.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {
class Log;

class Prefs {
  public:
    /// Opens (or creates) the store at path; an empty path keeps the values in memory only.
    Prefs(Log& log, std::string path);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// $XDG_DATA_HOME/axleball/prefs.sqlite3, else ~/.local/share/axleball/prefs.sqlite3;
    /// empty when neither variable gives an absolute place.
    static std::string defaultPath();

    int getInt(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void clearAll();
    /// Makes room ahead for keys written for the first time later (done when the store opens
    /// and after each scene's build), so that writing one in play allocates nothing.
    void makeRoomForNewKeys();

    /// Writes made while a Transaction lives reach the file together or not at all: a process
    /// killed in the middle leaves none of them there. Transactions nest; the outermost one
    /// commits when it ends. Reads see every write at once, as always.
    class Transaction {
      public:
        explicit Transaction(Prefs& prefs);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        Prefs& prefs_;
    };

    const std::string& path() const { return path_; }
    /// True while writes reach the file (false in memory-only mode or after a failure).
    bool onDisk() const { return db_ != nullptr; }
    /// A short line for the player when the file was set aside as damaged or cannot be used
    /// (the full report went to stderr); empty while all is well.
    const std::string& notice() const { return notice_; }

  private:
    using Value = std::variant<int, std::string>;
    /// Looked up by a string_view without making a string: scripts read some keys every frame.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;
    /// Why the file could not be used; damaged files are set aside, others left alone.
    struct Problem {
        bool damaged = false;
        std::string reason;
        /// Another copy of the game held the lock: trying again a moment later may work.
        bool busy = false;
    };

    std::optional<Problem> openFile();
    void readValuesOnly();
    std::optional<Problem> checkIntegrity();
    std::optional<Problem> useSchema();
    std::optional<Problem> loadValues();
    std::optional<Problem> problem(int rc) const;
    Statement prepare(const char* sql, int& rc) const;
    std::string setAside(std::error_code& error) const;
    void recoverDamaged(Problem& trouble);
    void giveUpFile(const std::string& reason);
    void store(std::string_view key, Value value);
    void open();
    void closeStatements();
    void run(sqlite3_stmt* statement);
    void say(const std::string& text) const;
    /// The value kept for the key (null: none), through the keys read last first.
    const Value* find(std::string_view key) const;
    /// Every change to the keys held (a key added, all cleared) ends what find remembers.
    void forgetReads();
    void clearValues();

    Log& log_;
    std::string path_;
    using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    Values values_;
    /// Entries made ahead for keys written for the first time later: a match writes up to 4
    /// keys in play it may not have written before (the scores, the games played, the returns
    /// to the menu), and the scene's first frame a few more.
    static constexpr size_t kSpareEntries = 16, kSpareKeyRoom = 48;
    std::vector<Values::node_type> spareEntries_;
    /// The keys read last and where their values are kept (null: missing), compared before the
    /// key is hashed: the computer driver reads the same few keys every frame. A value keeps
    /// its place while its key is held, so only a key added or the values cleared end them.
    struct Recent {
        std::string key;
        const Value* value = nullptr;
        bool known = false;
    };
    static constexpr size_t kRecentKeys = 4, kRecentKeyRoom = 64;
    mutable std::array<Recent, kRecentKeys> recent_;
    mutable size_t nextRecent_ = 0;
    std::unique_ptr<sqlite3, CloseDb> db_;
    Statement upsert_;
    Statement deleteAll_;
    Statement begin_, commit_;
    int transactionDepth_ = 0;
    bool reported_ = false;
    std::string notice_;
};

} // namespace eng
