#pragma once
// The loopback game server: the whole protocol of the game's server client on cpp-httplib, bound
// to 127.0.0.1 only, for the tests and for playing online on one machine. Never linked into the
// game. Accounts live in memory, or in SQLite through SqliteAccountStore.
//
// Faults on demand, per path: a request left unanswered (parked until released or until the
// server stops, so tear-down never hangs), the connection dropped in the middle of the body, a 500
// with an HTML page, a 200 that is no JSON, an envelope without one of its keys, "code" as a text,
// an envelope with bytes that are no UTF-8, any result code, or any envelope key given another value. Nothing here writes a request body or a token anywhere but the recorder.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/codec/json.hpp"

namespace httplib {
class Server;
}

namespace gameserver {

struct Account {
    std::string uid;
    std::string token;  // the player token: the server needs it to check access tokens
    std::string deviceId;
    bool verified = false;
    std::optional<eng::Json> save;  // the cloud save, kept as an object
};

// Where accounts are kept. Called under the server's lock, one request at a time.
class AccountStore {
public:
    virtual ~AccountStore() = default;
    virtual std::optional<Account> find(const std::string& uid) = 0;
    // Writes the account whole (one transaction); false when it could not be kept.
    virtual bool put(const Account& account) = 0;
};

class MemoryAccountStore : public AccountStore {
public:
    std::optional<Account> find(const std::string& uid) override;
    bool put(const Account& account) override;

private:
    std::map<std::string, Account> accounts_;
};

class SqliteAccountStore : public AccountStore {
public:
    // Opens (creating) the database file; check ok() after.
    explicit SqliteAccountStore(const std::string& path);
    ~SqliteAccountStore() override;
    bool ok() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }
    std::optional<Account> find(const std::string& uid) override;
    bool put(const Account& account) override;

private:
    void* db_ = nullptr;
    std::string error_;
};

struct Fault {
    enum Kind { None, Park, Drop, Html500, NotJson, NotUtf8, MissingKey, CodeAsText, Code, Override };
    Kind kind = None;
    int code = 0;         // Code: the result code to answer with; Park: the one once released (0: the real answer)
    std::string key;      // MissingKey: the envelope key left out; Override: the key given another value
    eng::Json value;      // Override: that value
};

// One request as it arrived.
struct RecordedRequest {
    std::string method, path, query;
    std::vector<std::pair<std::string, std::string>> headers;  // as on the wire
    std::string body;
};

struct ServerOptions {
    std::string salt;                 // token salt agreed with the game
    bool autoVerify = false;          // new accounts count as verified
    int takenUidCode = 303;           // registration of a taken user id (98 is the other answer)
    int timestampToleranceSeconds = 600;
    // One line per request: method, path and result code (never a body or token).
    std::function<void(const std::string&)> requestLog;
};

class GameServer {
public:
    explicit GameServer(ServerOptions options, std::unique_ptr<AccountStore> store = nullptr);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port) on a thread of its own.
    bool start(int port = 0);
    // Releases parked requests, stops listening and joins the thread.
    void stop();
    int port() const { return port_; }
    std::string baseUrl() const;

    // The server's clock as "yyyy-MM-dd HH:mm:ss" UTC; none follows the system clock.
    void setTime(std::optional<std::string> utc);
    // The "data" of the service information (keys may be absent).
    void setServiceInfo(eng::Json data);
    // Redeem codes: code to its data {"status", "code", "type", "amount"}.
    void setRedeemCode(const std::string& code, eng::Json data);
    void setTakenUidCode(int code);
    // A file answered to GET path (not in the protocol: pictures for the game to download).
    void setFile(const std::string& path, std::string bytes, std::string contentType);

    void setFault(const std::string& path, Fault fault);
    void clearFaults();
    // Parked requests are answered now, with the code their fault gave or else the real answer;
    // every fault is cleared.
    void releaseParked();
    size_t parkedCount() const;
    // True while a request from that client port is parked.
    bool isParked(long clientPort) const;

    // Test hooks on the accounts.
    void setVerified(const std::string& uid, bool verified);
    std::optional<Account> account(const std::string& uid);
    void addAccount(const Account& account);

    std::vector<RecordedRequest> requests() const;
    void clearRequests();
    // Mails the server would have sent: (kind, uid), kind "forget_login" or "verify".
    std::vector<std::pair<std::string, std::string>> mails() const;

    // A loopback port where nothing listens (a refused connection).
    static int closedPort();

private:
    struct Answer {
        int status = 200;
        int code = 0;
        std::string message = "ok";
        eng::Json data;
    };
    Answer dispatch(const std::string& method, const std::string& path, const std::map<std::string, std::string>& query,
                    const std::string& body);
    Answer registerUser(const eng::Json& body);
    Answer checkAccess(const eng::Json& body, Account& acc, bool checkDevice);
    std::string now() const;
    eng::Json envelope(const std::string& path, const Answer& a) const;

    ServerOptions options_;
    std::unique_ptr<AccountStore> store_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex m_;
    std::condition_variable released_;
    bool stopping_ = false;
    uint64_t releaseRound_ = 0;
    std::multiset<long> parkedPorts_;
    std::optional<std::string> fixedTime_;
    eng::Json serviceInfo_;
    std::map<std::string, eng::Json> redeem_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, std::pair<std::string, std::string>> files_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::pair<std::string, std::string>> mails_;
};

}  // namespace gameserver
