/*
 * Runs an HTTP server on the loopback address that plays a game's account service, keeps a record
 * of what it was asked and can spoil its answers on demand. One handler takes the GET and POST
 * requests: it records the request, applies a fault set for the path, serves a stored file if
 * there is one, and otherwise lets dispatch() work out an answer that envelope() wraps as JSON.
 * The handler runs on the HTTP library's threads while the owner calls the setters and getters, so
 * the mutex m_ guards the shared tables. Parked requests wait on released_ until releaseParked()
 * or stop() wakes them, and stop() must do so before it can join the listening thread.
 */
#include "tools/menagerie-server/GameServer.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "engine/codec/crypto.hpp"

namespace gameserver {

namespace {

// Result codes carried in the "code" field of the answer. They are separate from the HTTP status,
// which stays 200 for refusals such as a wrong token or an unknown user.
constexpr int kSuccess = 0, kParameterWrong = 2, kNoData = 3, kAccessDb = 4, kJsonWrong = 6, kWrongMethod = 7,
              kAccessTokenFailed = 70, kTimestampFailed = 71, kUserNotExisted = 300, kInvalidDevice = 302;

// A missing field, or one that is no text, reads as empty, so the callers need just one test for
// both.
std::string text(const eng::Json& body, const char* key) { return body[key].asString().value_or(""); }

std::optional<std::time_t> parseUtc(const std::string& s) {
    std::tm tm{};
    char tail = 0;
    // The trailing %c catches extra characters: a seventh match means that something follows the
    // seconds. The length test then insists on zero-padded fields, since sscanf alone would take a
    // one-digit month.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &tail) != 6 || s.size() != 19)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0. timegm reads the fields as UTC, where
    // mktime would use the machine's time zone, and it carries over fields that are too large
    // instead of refusing them.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return timegm(&tm);
}

// Writes the 19-character form that parseUtc reads back. gmtime_r fills the caller's struct, so
// handler threads do not share a static buffer.
std::string formatUtc(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// The saved state arrives as a text holding its JSON; it is kept as an object.
std::optional<eng::Json> saveFrom(const eng::Json& body) {
    auto s = body["data"].asString();
    // Nothing is returned for a missing field, for text that does not parse and for JSON that is
    // no object; the callers answer all three with the same code.
    if (!s) return std::nullopt;
    auto j = eng::Json::parse(*s);
    if (!j || !j->isObject()) return std::nullopt;
    return j;
}

}  // namespace

// ---- Stores -------------------------------------------------------------------------------------

std::optional<Account> MemoryAccountStore::find(const std::string& uid) {
    auto it = accounts_.find(uid);
    if (it == accounts_.end()) return std::nullopt;
    // Hands out a copy. A change to it is kept only once it goes back through put(), which
    // replaces the whole account with that uid.
    return it->second;
}

bool MemoryAccountStore::put(const Account& account) {
    accounts_[account.uid] = account;
    return true;
}

// ---- Server -------------------------------------------------------------------------------------

GameServer::GameServer(ServerOptions options, std::unique_ptr<AccountStore> store)
    : options_(std::move(options)), store_(store ? std::move(store) : std::make_unique<MemoryAccountStore>()) {
    // Sent as it stands to each service info request until setServiceInfo() replaces the whole
    // object.
    serviceInfo_ = eng::Json::object();
    serviceInfo_.set("version", "0.1.0");
    serviceInfo_.set("force_update", 0);
    serviceInfo_.set("ad_rewarded_video", 1);
    serviceInfo_.set("ad_interstitial", 0);
    serviceInfo_.set("ad_banner", 0);
}

// The listening thread uses this object, and destroying a std::thread that is still joinable ends
// the program, so the server is stopped first.
GameServer::~GameServer() { stop(); }

std::string GameServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Returns once the server answers, or false if it is already started or the port cannot be bound.
// Port 0 lets the system choose a free one, which baseUrl() then tells.
bool GameServer::start(int port) {
    if (http_) return false;
    http_ = std::make_unique<httplib::Server>();
    // One request per connection: a kept-alive connection would hold stop() for its idle time.
    http_->set_keep_alive_max_count(1);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest rec;
        rec.method = req.method;
        rec.path = req.path;
        if (auto q = req.target.find('?'); q != std::string::npos) rec.query = req.target.substr(q + 1);
        // The HTTP library adds the addresses and ports of the connection to the headers under
        // these prefixes; they are left out so that the record shows what the client sent.
        for (const auto& [name, value] : req.headers)
            if (name.rfind("REMOTE_", 0) != 0 && name.rfind("LOCAL_", 0) != 0) rec.headers.emplace_back(name, value);
        rec.body = req.body;
        Fault fault;
        {
            std::unique_lock<std::mutex> lock(m_);
            // Recorded before a fault is applied, so requests that were dropped or parked appear
            // in requests() too.
            requests_.push_back(std::move(rec));
            // The fault is copied while the lock is held, because the table may be changed while
            // this request is still being answered. It is matched by the path without the query.
            if (auto it = faults_.find(req.path); it != faults_.end()) fault = it->second;
            if (fault.kind == Fault::Park) {
                // The iterator is kept so that exactly this entry is erased later, even if the
                // same port number should stand in the collection twice.
                auto mine = parkedPorts_.insert(req.remote_port);
                const uint64_t round = releaseRound_;
                // Waiting gives up m_, so other requests and the owner's calls go on meanwhile.
                // Comparing the round filters out wake-ups meant for others, and a request parked
                // after a release waits for the next one.
                released_.wait(lock, [&] { return stopping_ || releaseRound_ != round; });
                parkedPorts_.erase(mine);
                released_.notify_all();  // releaseParked waits until every parked one has woken
                if (stopping_) {
                    res.status = 503;
                    res.set_content("the server is stopping", "text/plain");
                    return;
                }
                // Released: answered as asked when parked (a result code, or the real answer).
                fault = fault.code ? Fault{Fault::Code, fault.code, {}, {}} : Fault{};
            }
        }
        // Called without m_ held, so the callback may use the server's own methods. The code is -1
        // where the answer carries no usable result code.
        auto logLine = [this, &req](int code) {
            if (options_.requestLog) options_.requestLog(req.method + " " + req.path + " " + std::to_string(code));
        };
        // These faults answer at once and never reach dispatch(), so the request changes no
        // account. The remaining kinds fall through to the normal handling and alter its answer
        // afterwards.
        switch (fault.kind) {
            case Fault::Drop:
                // Promises more than it sends, then closes the connection.
                res.set_content_provider(256, "text/json",
                                         [](size_t, size_t, httplib::DataSink& sink) {
                                             // Nine bytes out of the 256 announced; returning
                                             // false then breaks off the transfer, and the client
                                             // sees a body cut short.
                                             sink.write("{\"path\":\"", 9);
                                             return false;
                                         });
                logLine(-1);
                return;
            case Fault::Html500:
                res.status = 500;
                res.set_content("<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html");
                logLine(-1);
                return;
            case Fault::NotJson:
                res.set_content("this is not JSON", "text/plain");
                logLine(-1);
                return;
            case Fault::NotUtf8:
                // The two bytes ff and fe occur in no valid UTF-8 text, while the rest is a
                // well-formed answer, so just the decoding of the text is put to the test.
                res.set_content("{\"path\":\"" + req.path + "\",\"message\":\"\xff\xfe\",\"code\":0,\"time\":\"" +
                                    now() + "\",\"data\":null}",
                                "text/json");
                logLine(-1);
                return;
            default:
                break;
        }
        {
            std::unique_lock<std::mutex> lock(m_);
            // A stored file goes before the built-in GET requests, so one set under such a path
            // hides it. The lock is let go before the log callback runs.
            if (auto it = files_.find(req.path); it != files_.end() && req.method == "GET") {
                res.set_content(it->second.first, it->second.second);
                lock.unlock();
                logLine(0);
                return;
            }
        }
        std::map<std::string, std::string> query;
        // emplace keeps the first value when a parameter is repeated.
        for (const auto& [k, v] : req.params) query.emplace(k, v);
        Answer a;
        {
            std::lock_guard<std::mutex> lock(m_);
            // Run under the lock, so requests change accounts, mails and the other tables one at a
            // time.
            a = dispatch(req.method, req.path, query, req.body);
        }
        // The request has already been carried out here: a registration with this fault creates
        // the account although the client is told that it failed. The HTTP status stays the one
        // dispatch() gave.
        if (fault.kind == Fault::Code) {
            a.code = fault.code;
            a.message = "fault on demand";
            a.data = eng::Json();
        }
        // The next three faults damage a finished answer, each in one field: a key taken out, the
        // code sent as "0" instead of 0, or a value replaced.
        eng::Json env = envelope(req.path, a);
        if (fault.kind == Fault::MissingKey) env.erase(fault.key);
        if (fault.kind == Fault::CodeAsText) env.set("code", std::to_string(a.code));
        if (fault.kind == Fault::Override) env.set(fault.key, fault.value);
        res.status = a.status;
        res.set_content(env.dump(), "text/json");
        logLine(a.code);
    };
    // The pattern matches every path, so unknown ones are recorded as well and get their refusal
    // from dispatch().
    http_->Get(".*", handler);
    http_->Post(".*", handler);
    if (port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
    } else {
        if (!http_->bind_to_port("127.0.0.1", port)) return false;
        port_ = port;
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // The socket already listens; stop() needs the loop running before it can end it.
    while (!http_->is_running()) std::this_thread::yield();
    return true;
}

// Does nothing if the server is not started. The order matters: parked handlers must be woken
// first, since the join waits for the requests still being handled. Accounts, faults and recorded
// requests outlive a stop and are there again after the next start.
void GameServer::stop() {
    if (!http_) return;
    {
        std::lock_guard<std::mutex> lock(m_);
        stopping_ = true;
    }
    released_.notify_all();
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
    std::lock_guard<std::mutex> lock(m_);
    // Cleared only when no handler is left that could still need to see it; left set, it would
    // make parked requests fail after a restart.
    stopping_ = false;
}

// An empty optional goes back to the real clock. The text must have the form parseUtc reads, or
// checkAccess() refuses every timestamp.
void GameServer::setTime(std::optional<std::string> utc) {
    std::lock_guard<std::mutex> lock(m_);
    fixedTime_ = std::move(utc);
}

void GameServer::setServiceInfo(eng::Json data) {
    std::lock_guard<std::mutex> lock(m_);
    serviceInfo_ = std::move(data);
}

void GameServer::setRedeemCode(const std::string& code, eng::Json data) {
    std::lock_guard<std::mutex> lock(m_);
    redeem_[code] = std::move(data);
}

void GameServer::setTakenUidCode(int code) {
    std::lock_guard<std::mutex> lock(m_);
    options_.takenUidCode = code;
}

void GameServer::setFile(const std::string& path, std::string bytes, std::string contentType) {
    std::lock_guard<std::mutex> lock(m_);
    files_[path] = {std::move(bytes), std::move(contentType)};
}

// One fault per path, replacing the one before. It applies to each request there until it is
// cleared, not just to the next.
void GameServer::setFault(const std::string& path, Fault fault) {
    std::lock_guard<std::mutex> lock(m_);
    faults_[path] = std::move(fault);
}

void GameServer::clearFaults() {
    std::lock_guard<std::mutex> lock(m_);
    // Requests already parked are not woken by this, as they hold their own copy of the fault;
    // that takes releaseParked().
    faults_.clear();
}

// Lets go of the parked requests and clears the faults of all paths, not just the parking ones, so
// that the next request to the same path is not parked again.
void GameServer::releaseParked() {
    std::unique_lock<std::mutex> lock(m_);
    ++releaseRound_;
    faults_.clear();
    released_.notify_all();
    // Back only once none is parked any more, so that the client's next network phase waits for
    // their answers instead of taking them for parked still.
    released_.wait(lock, [this] { return parkedPorts_.empty() || stopping_; });
}

size_t GameServer::parkedCount() const {
    std::lock_guard<std::mutex> lock(m_);
    return parkedPorts_.size();
}

bool GameServer::isParked(long clientPort) const {
    // The port is the client's end of the connection, which lets a client ask whether its own
    // request is the one being held.
    std::lock_guard<std::mutex> lock(m_);
    return parkedPorts_.count(clientPort) > 0;
}

void GameServer::setVerified(const std::string& uid, bool verified) {
    std::lock_guard<std::mutex> lock(m_);
    // find() gives a copy, so the change has to be put back. An unknown uid is passed over without
    // a word.
    if (auto acc = store_->find(uid)) {
        acc->verified = verified;
        store_->put(*acc);
    }
}

std::optional<Account> GameServer::account(const std::string& uid) {
    std::lock_guard<std::mutex> lock(m_);
    return store_->find(uid);
}

void GameServer::addAccount(const Account& account) {
    // Skips the checks of registerUser() and replaces an account that has the same uid.
    std::lock_guard<std::mutex> lock(m_);
    store_->put(account);
}

std::vector<RecordedRequest> GameServer::requests() const {
    std::lock_guard<std::mutex> lock(m_);
    return requests_;
}

void GameServer::clearRequests() {
    std::lock_guard<std::mutex> lock(m_);
    requests_.clear();
}

std::vector<std::pair<std::string, std::string>> GameServer::mails() const {
    std::lock_guard<std::mutex> lock(m_);
    return mails_;
}

// For trying out a refused connection. The address asks for port 0, so the system picks a free
// one, and getsockname then tells which; it comes in network byte order.
int GameServer::closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 9;  // the discard port: nothing listens there on a test machine
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 9;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);  // bound but never listening: a connection there is refused
    return port;
}

std::string GameServer::now() const { return fixedTime_ ? *fixedTime_ : formatUtc(std::time(nullptr)); }

eng::Json GameServer::envelope(const std::string& path, const Answer& a) const {
    eng::Json env = eng::Json::object();
    env.set("path", path);
    env.set("message", a.message);
    env.set("code", a.code);
    env.set("time", now());
    env.set("data", a.data);
    return env;
}

// Checks in a fixed order: user, token, timestamp, device, and the first failure decides the code.
// acc is filled before the later checks, so callers must look at the code before using it. The
// body's fields are taken as they come, a missing one as empty.
GameServer::Answer GameServer::checkAccess(const eng::Json& body, Account& acc, bool checkDevice) {
    Answer a;
    auto found = store_->find(text(body, "uid"));
    if (!found) return {200, kUserNotExisted, "the user does not exist", {}};
    acc = *found;
    const std::string ts = text(body, "timestamp");
    // The client sends the MD5 of the account's token, the salt and the timestamp joined by
    // underscores: token "t" and salt "s" give the hash of "t_s_" followed by the timestamp. The
    // timestamp is used exactly as sent, before it is parsed.
    if (text(body, "access_token") != eng::crypto::md5Hex(acc.token + "_" + options_.salt + "_" + ts))
        return {200, kAccessTokenFailed, "the access token does not verify", {}};
    auto sent = parseUtc(ts);
    auto here = parseUtc(now());
    // Counts in both directions and includes the limit: with a tolerance of 300, a clock 300
    // seconds ahead or behind passes and 301 fails. now() is used so that a time set by setTime()
    // holds here too.
    if (!sent || !here || std::llabs((long long)(*sent - *here)) > options_.timestampToleranceSeconds)
        return {200, kTimestampFailed, "the timestamp is out of tolerance", {}};
    if (checkDevice && text(body, "device_id") != acc.deviceId)
        return {200, kInvalidDevice, "the account is in use on another device", {}};
    return a;
}

GameServer::Answer GameServer::registerUser(const eng::Json& body) {
    const std::string uid = text(body, "uid"), token = text(body, "token");
    if (uid.empty() || token.empty() || text(body, "timestamp").empty())
        return {200, kParameterWrong, "uid, token and timestamp are needed", {}};
    // Tested before the saved state is read, so a taken uid gives its own code even when the data
    // is bad as well.
    if (store_->find(uid)) return {200, options_.takenUidCode, "the user id is taken", {}};
    Account acc;
    acc.uid = uid;
    acc.token = token;
    acc.deviceId = text(body, "device_id");
    acc.verified = options_.autoVerify;
    // A saved state is optional, but one that is sent must read. Nothing is stored before put(),
    // so a refused registration leaves no account behind.
    if (!text(body, "data").empty()) {
        acc.save = saveFrom(body);
        if (!acc.save) return {200, kJsonWrong, "the saved state does not read", {}};
    }
    if (!store_->put(acc)) return {200, kAccessDb, "the account could not be kept", {}};
    Answer a;
    a.data = eng::Json::object();
    a.data.set("uid", uid);
    return a;
}

// The handler holds m_ during this call. Neither this method nor the two it hands on to may take
// the lock, so the public methods that do must not be called from here.
GameServer::Answer GameServer::dispatch(const std::string& method, const std::string& path,
                                        const std::map<std::string, std::string>& query, const std::string& rawBody) {
    if (method == "GET") {
        // The prefix is 14 characters long, so something must follow it; what follows makes no
        // difference to the answer.
        if (path.rfind("/service_info/", 0) == 0 && path.size() > 14) {
            Answer a;
            a.data = serviceInfo_;
            return a;
        }
        if (path == "/player/check_verify_status") {
            auto it = query.find("uid");
            // A request without a uid gets the same answer as one with an unknown uid.
            auto acc = it == query.end() ? std::nullopt : store_->find(it->second);
            if (!acc) return {200, kNoData, "no such user", {}};
            Answer a;
            a.data = eng::Json(acc->verified);
            return a;
        }
        return {404, kWrongMethod, "unknown request", {}};
    }
    static const std::set<std::string> kPosts = {"/player/register", "/player/login",  "/player/save",
                                                 "/player/load",     "/player/forget_login",
                                                 "/player/send_verify_email", "/api/redeem_code"};
    // The path is tested before the body is parsed, so an unknown one gets 404 whatever was sent.
    // A path added to the set needs its own branch below, or it is handled as the verify mail.
    if (method != "POST" || !kPosts.count(path)) return {404, kWrongMethod, "unknown request", {}};
    auto parsed = eng::Json::parse(rawBody);
    if (!parsed || !parsed->isObject()) return {200, kJsonWrong, "the body is no JSON object", {}};
    const eng::Json& body = *parsed;

    if (path == "/player/register") return registerUser(body);
    if (path == "/api/redeem_code") {
        // The entry stays in the table, so a code can be redeemed again and again, and no account
        // is asked for.
        auto it = redeem_.find(text(body, "code"));
        if (it == redeem_.end()) return {200, kNoData, "no such code", {}};
        Answer a;
        a.data = it->second;
        return a;
    }
    if (path == "/player/forget_login") {
        if (!store_->find(text(body, "uid"))) return {200, kNoData, "no such user", {}};
        // No mail goes out: the request is noted in mails_, where a caller of mails() can find it.
        mails_.emplace_back("forget_login", text(body, "uid"));
        return {};
    }
    Account acc;
    if (path == "/player/login") {
        // The device is checked unless the client sends check_device_id as false. Such a login
        // takes the account over: the new device id is stored, and the old device then gets
        // kInvalidDevice when it tries to save.
        const bool checkDevice = !body.has("check_device_id") || body["check_device_id"].asBool();
        Answer a = checkAccess(body, acc, checkDevice);
        if (a.code != kSuccess) return a;
        if (!checkDevice && acc.deviceId != text(body, "device_id")) {
            acc.deviceId = text(body, "device_id");
            if (!store_->put(acc)) return {200, kAccessDb, "the account could not be kept", {}};
        }
        a.data = eng::Json::object();
        a.data.set("verified", acc.verified ? 1 : 0);
        // The save comes with a login only for a verified account; /player/load below gives it
        // without regard to that.
        if (acc.verified && acc.save) a.data.set("data", *acc.save);
        return a;
    }
    if (path == "/player/save") {
        Answer a = checkAccess(body, acc, true);
        if (a.code != kSuccess) return a;
        // The new state replaces the old one as a whole. If it does not read, put() is never
        // called and the stored save stays as it was.
        acc.save = saveFrom(body);
        if (!acc.save) return {200, kJsonWrong, "the saved state does not read", {}};
        if (!store_->put(acc)) return {200, kAccessDb, "the save could not be kept", {}};
        return a;
    }
    if (path == "/player/load") {
        // Loading asks for a valid token and timestamp but not for the account's own device, so a
        // second device can fetch the save before it takes over.
        Answer a = checkAccess(body, acc, false);
        if (a.code != kSuccess) return a;
        if (!acc.save) return {200, kNoData, "no cloud save", {}};
        a.data = *acc.save;
        return a;
    }
    // "/player/send_verify_email"
    if (!store_->find(text(body, "uid"))) return {200, kNoData, "no such user", {}};
    Answer a = checkAccess(body, acc, false);
    if (a.code != kSuccess) return a;
    mails_.emplace_back("verify", acc.uid);
    return a;
}

}  // namespace gameserver
