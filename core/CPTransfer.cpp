#include "core/CPTransfer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <curl/curl.h>

#include "core/CPServices.h"

namespace {

// How long one step waits on the transfer's sockets at most.
constexpr int kStepMilliseconds = 10;

curl_socket_t OpenSocket(void* user, curlsocktype, curl_sockaddr* address)
{
    const curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
    if (socket != CURL_SOCKET_BAD)
        static_cast<std::vector<curl_socket_t>*>(user)->push_back(socket);
    return socket;
}

int CloseSocket(void* user, curl_socket_t socket)
{
    auto* sockets = static_cast<std::vector<curl_socket_t>*>(user);
    sockets->erase(std::remove(sockets->begin(), sockets->end(), socket), sockets->end());
    return ::close(socket);
}

} // namespace

PString CPTransferWaitText(const std::string& host)
{
    return PString::FromUTF8("Connexion en cours à «\u00A0" + host + "\u00A0»...");
}

int CPPerformTransfer(void* handle, const PString& text, bool& cancelled)
{
    cancelled = false;
    CURL* easy = static_cast<CURL*>(handle);
    CURLM* multi = curl_multi_init();
    if (!multi)
        return curl_easy_perform(easy);
    // The transfer's sockets, kept to be shut when it is cancelled. The connections are
    // the multi handle's: all closed before it goes, so before the list does.
    std::vector<curl_socket_t> sockets;
    auto watch = [&](bool on) {
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, on ? &OpenSocket : nullptr);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, on ? &sockets : nullptr);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, on ? &CloseSocket : nullptr);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, on ? &sockets : nullptr);
    };
    watch(true);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        watch(false);
        curl_multi_cleanup(multi);
        return curl_easy_perform(easy);
    }
    CURLcode result = CURLE_OK;
    bool done = false;
    auto finished = [&] {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
                done = true;
            }
        return done;
    };
    auto step = [&] {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK || (!finished() && !running)) {
            result = done ? result : CURLE_RECV_ERROR;
            return done = true;
        }
        if (done)
            return true;
        if (curl_multi_poll(multi, nullptr, 0, kStepMilliseconds, nullptr) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            return done = true;
        }
        return false;
    };
    bool completed = false;
    try {
        completed = CPGetServices().RunNetworkWait(text, step);
    } catch (...) {
        curl_multi_remove_handle(multi, easy);
        curl_multi_cleanup(multi);
        watch(false);
        throw;
    }
    if (!completed) {
        // Its connection shut at once: no goodbye to a server that does not answer (an
        // SMTP QUIT would wait for the time limit), nothing more sent.
        for (curl_socket_t socket : sockets)
            ::shutdown(socket, SHUT_RDWR);
    }
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    watch(false);
    if (!completed) {
        cancelled = true;
        return CURLE_ABORTED_BY_CALLBACK;
    }
    return result;
}
