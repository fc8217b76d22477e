// Accounts and cloud saves in one SQLite file, so that an account made today logs in tomorrow.
// Every write is its own transaction: a server killed after an answer has kept what it answered.
#include <sqlite3.h>
#include <sys/stat.h>

#include "tools/menagerie-server/GameServer.hpp"

namespace gameserver {

namespace {
// The header keeps the connection as void*, so code that includes it needs no sqlite3.h; the cast
// back happens here.
sqlite3* handle(void* p) { return static_cast<sqlite3*>(p); }

// Prepares on construction and finalizes when the scope ends, on early returns too. When the SQL
// cannot be prepared s stays null, so callers test it before binding; finalizing null does
// nothing.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
};
}  // namespace

SqliteAccountStore::SqliteAccountStore(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        error_ = db ? sqlite3_errmsg(db) : "cannot open the database";
        // SQLite may hand out a handle even when opening fails, and it must still be closed. The
        // message belongs to that handle, so it is copied into error_ first.
        sqlite3_close(db);
        return;
    }
    // The file holds player tokens: readable by its owner only.
    ::chmod(path.c_str(), 0600);
    char* err = nullptr;
    // IF NOT EXISTS lets an existing file keep its accounts.
    if (sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, token TEXT NOT NULL,"
                     " device_id TEXT NOT NULL, verified INTEGER NOT NULL, save TEXT)",
                     nullptr, nullptr, &err) != SQLITE_OK) {
        error_ = err ? err : "cannot create the accounts table";
        // SQLite allocated this text, so it is freed here once error_ holds a copy.
        sqlite3_free(err);
        sqlite3_close(db);
        return;
    }
    // Set last: ok() turns true only once the table is there, and the failure paths above leave
    // db_ null with their handle already closed.
    db_ = db;
}

SqliteAccountStore::~SqliteAccountStore() {
    if (db_) sqlite3_close(handle(db_));
}

// An unknown uid, a store that did not open and a failed query all give nullopt; the caller cannot
// tell them apart.
std::optional<Account> SqliteAccountStore::find(const std::string& uid) {
    if (!db_) return std::nullopt;
    Statement st(handle(db_), "SELECT token, device_id, verified, save FROM accounts WHERE uid = ?1");
    if (!st.s) return std::nullopt;
    sqlite3_bind_text(st.s, 1, uid.c_str(), int(uid.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
    auto col = [&](int i) {
        const unsigned char* t = sqlite3_column_text(st.s, i);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    Account a;
    a.uid = uid;
    a.token = col(0);
    a.deviceId = col(1);
    a.verified = sqlite3_column_int(st.s, 2) != 0;
    // NULL stands for an account without a cloud save, as put() writes it, and leaves a.save
    // unset.
    if (sqlite3_column_type(st.s, 3) != SQLITE_NULL) a.save = eng::Json::parse(col(3));
    return a;
}

bool SqliteAccountStore::put(const Account& account) {
    if (!db_) return false;
    sqlite3* db = handle(db_);
    // IMMEDIATE takes the write lock at once, so a database locked by another writer fails here,
    // before anything has changed.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = false;
    {
        // The row is replaced as a whole: putting an account whose save is unset erases the stored
        // save. The inner block finalizes the statement before the transaction is ended below.
        Statement st(db,
                     "INSERT OR REPLACE INTO accounts (uid, token, device_id, verified, save) VALUES (?1, ?2, ?3, ?4, ?5)");
        if (st.s) {
            const std::string save = account.save ? account.save->dump() : std::string();
            sqlite3_bind_text(st.s, 1, account.uid.c_str(), int(account.uid.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st.s, 2, account.token.c_str(), int(account.token.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st.s, 3, account.deviceId.c_str(), int(account.deviceId.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st.s, 4, account.verified ? 1 : 0);
            if (account.save)
                sqlite3_bind_text(st.s, 5, save.c_str(), int(save.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st.s, 5);
            ok = sqlite3_step(st.s) == SQLITE_DONE;
        }
    }
    sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

}  // namespace gameserver
