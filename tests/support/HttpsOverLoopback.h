// The tests' https:// addresses on 127.0.0.1, served by the plain loopback server: while
// a HttpsOverLoopback lives, each exchange to "https://127.0.0.1:<port>" goes as http to
// the same port (the answer keeps the https address); any other address is refused.
#pragma once

#include <string>

#include "core/CPDownloadURL.h"

inline bool HttpsOverLoopbackExchange(const CPHttpRequest& request, CPHttpResponse& response)
{
    const std::string prefix = "https://127.0.0.1:";
    if (request.url.compare(0, prefix.size(), prefix) != 0) {
        response.error = "test: " + request.url + " is not a loopback https address";
        return false;
    }
    CPHttpRequest plain = request;
    plain.url = "http://" + request.url.substr(8);
    const bool answered = CPCurlExchange(plain, response);
    response.url = request.url;
    return answered;
}

struct HttpsOverLoopback {
    HttpsOverLoopback() : previous(CPSetHttpTransport(&HttpsOverLoopbackExchange)) {}
    ~HttpsOverLoopback() { CPSetHttpTransport(previous); }
    HttpsOverLoopback(const HttpsOverLoopback&) = delete;
    HttpsOverLoopback& operator=(const HttpsOverLoopback&) = delete;
    CPHttpTransport previous;
};
