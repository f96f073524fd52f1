/*
 * Decides whether a web address may leave the game, then records, logs and hands on those that
 * pass. openUrl runs addressProblem, which checks the whole text first and then the port and host
 * through smaller checks. An empty view means no objection; otherwise the view is a literal reason
 * that goes into the log. A refusal leaves lastOpenedUrl_ as it was.
 */
#include "platform/core/app.h"

#include "platform/core/engine.h"

#include <algorithm>
#include <charconv>

namespace eng {

namespace {

constexpr size_t kMaxUrl = 2048;
constexpr size_t kShownInLog = 120;

// Compared by range so that the answer does not depend on the locale, and a negative char is
// simply not a letter.
bool asciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool asciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool asciiAlnum(char c) {
    return asciiAlpha(c) || asciiDigit(c);
}

// Characters an address may hold as they are; anything else must come percent-encoded.
bool addressChar(char c) {
    return asciiAlnum(c) ||
           std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    auto lower = [](char c) { return asciiAlpha(c) ? static_cast<char>(c | 0x20) : c; };
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

bool saneLabel(std::string_view label) {
    return !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(),
                       [](char c) { return asciiAlnum(c) || c == '-'; });
}

// A public host name: two or more labels, the last starting with a letter (no bare IP address,
// no "localhost").
std::string_view hostProblem(std::string_view host) {
    if (host.empty()) return "it has no host";
    if (host.size() > 253) return "its host name is too long";
    int labels = 0;
    std::string_view last;
    // For "a.example" the passes see "a" (dot at 1, next start 2) and "example" (no dot, start
    // becomes npos), so labels ends at 2. A trailing dot yields an empty last label, which
    // saneLabel refuses.
    for (size_t start = 0; start != std::string_view::npos; ++labels) {
        size_t dot = host.find('.', start);
        last = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (!saneLabel(last)) return "its host name is malformed";
        start = dot == std::string_view::npos ? dot : dot + 1;
    }
    if (labels < 2 || !asciiAlpha(last.front())) return "its host is not a public domain name";
    return {};
}

std::string_view portProblem(std::string_view port) {
    int number = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    bool whole = error == std::errc() && end == port.data() + port.size();
    // Parsing must consume the whole text: "80a" stops early and a number too big for int sets
    // error, so both fail. The empty test comes first because front() needs a character.
    if (port.empty() || !asciiDigit(port.front()) || !whole || number < 1 || number > 65535)
        return "its port is malformed";
    return {};
}

// Empty when the address may be opened, else why not.
std::string_view addressProblem(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.empty()) return "it is empty";
    if (url.size() > kMaxUrl) return "it is too long";
    if (!std::all_of(url.begin(), url.end(), addressChar))
        return "it holds characters that must be encoded";
    if (!startsWithIgnoringCase(url, kScheme)) return "only https addresses are opened";
    std::string_view rest = url.substr(kScheme.size());
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Tested before the colon, or the password in "user:pw@host" would be taken for a port.
    if (authority.find('@') != std::string_view::npos) return "it carries a user name";
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        if (auto p = portProblem(authority.substr(colon + 1)); !p.empty()) return p;
    }
    return hostProblem(authority.substr(0, colon));
}

// A refused address may hold anything; the log gets a short, printable copy.
std::string shown(std::string_view url) {
    std::string out(url.substr(0, kShownInLog));
    // Where char is signed, bytes above 0x7f are negative and fall under the first test; where it
    // is unsigned, the second catches them.
    for (char& c : out)
        if (c < 0x20 || c > 0x7e) c = '?';
    if (url.size() > kShownInLog) out += "...";
    return out;
}

} // namespace

void App::reloadScene() {
    engine_.reloadScene();
}

bool App::openUrl(std::string_view url) {
    if (auto reason = addressProblem(url); !reason.empty()) {
        engine_.log().line("app: refused to open '" + shown(url) + "': " + std::string(reason));
        return false;
    }
    // Recorded before the opener runs, and without one too, so true does not mean that a page
    // appeared.
    lastOpenedUrl_ = std::string(url);
    engine_.log().line("app: opening " + lastOpenedUrl_);
    if (opener_) opener_(lastOpenedUrl_);
    return true;
}

} // namespace eng
