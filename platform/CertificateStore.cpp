#include "platform/CertificateStore.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <array>
#include <memory>

namespace platform {
namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// The bundle and folder this curl was built to read.
X509_STORE* readSystemStore() {
    X509_STORE* store = X509_STORE_new();
    std::unique_ptr<CURL, EasyDeleter> probe(curl_easy_init());
    if (!store || !probe) return store;
    char* bundle = nullptr;
    char* folder = nullptr;
    curl_easy_getinfo(probe.get(), CURLINFO_CAINFO, &bundle);
    curl_easy_getinfo(probe.get(), CURLINFO_CAPATH, &folder);
    if (bundle) X509_STORE_load_file(store, bundle);
    if (folder) X509_STORE_load_path(store, folder);
    return store;
}

// Called by curl with each new TLS context, before it connects.
CURLcode useStore(CURL*, void* context, void* store) {
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), static_cast<X509_STORE*>(store));
    return CURLE_OK;
}

}  // namespace

CertificateStore::~CertificateStore() {
    worker_.waitUntilIdle();
    X509_STORE_free(store_);
}

void CertificateStore::load() {
    if (loading_) return;
    loading_ = true;
    worker_.post([this] {
        store_ = readSystemStore();
        ready_.store(true, std::memory_order_release);
    });
}

void CertificateStore::waitUntilReady() {
    load();
    worker_.waitUntilIdle();
}

bool CertificateStore::configure(CURL* easy) {
    const std::array results{
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr),
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr),
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, useStore),
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, store_),
    };
    for (CURLcode result : results)
        if (result != CURLE_OK) return false;
    return true;
}

}  // namespace platform
