/*
 * Reads the system's certificate authorities once and shares them among curl transfers. load()
 * asks curl for the paths and posts the reading to the worker, which fills `store_` and then sets
 * `ready_`. After that, configure() gives a transfer the pointer, and useStore() attaches it to
 * each TLS context.
 */
#include "platform/CertificateStore.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <array>
#include <memory>
#include <string>

namespace platform {
namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// Where the system keeps its certificates: the bundle and the folder this curl was built to read.
struct SystemCertificates {
    std::string bundle;
    std::string folder;
};

SystemCertificates systemCertificates() {
    SystemCertificates found;
    std::unique_ptr<CURL, EasyDeleter> probe(curl_easy_init());
    char* bundle = nullptr;
    char* folder = nullptr;
    // Curl reports null when it was built without a default path, and the string then stays empty.
    if (probe && curl_easy_getinfo(probe.get(), CURLINFO_CAINFO, &bundle) == CURLE_OK && bundle)
        found.bundle = bundle;
    if (probe && curl_easy_getinfo(probe.get(), CURLINFO_CAPATH, &folder) == CURLE_OK && folder)
        found.folder = folder;
    return found;
}

X509_STORE* readStore(const SystemCertificates& certificates) {
    X509_STORE* store = X509_STORE_new();
    if (!store) return nullptr;
    if (!certificates.bundle.empty()) X509_STORE_load_file(store, certificates.bundle.c_str());
    if (!certificates.folder.empty()) X509_STORE_load_path(store, certificates.folder.c_str());
    return store;
}

// Called by curl with each new TLS context, before it connects.
CURLcode useStore(CURL*, void* context, void* store) {
    // The set1 form takes a reference of its own, so freeing a context leaves the shared store
    // alive.
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), static_cast<X509_STORE*>(store));
    return CURLE_OK;
}

}  // namespace

CertificateStore::~CertificateStore() {
    // The worker may still be writing `store_`, so freeing comes after it is idle.
    worker_.waitUntilIdle();
    X509_STORE_free(store_);
}

void CertificateStore::load() {
    // Never reset, so later calls do not read the store again.
    if (loading_) return;
    loading_ = true;
    // Asking curl is quick; reading and parsing what it names is not.
    worker_.post([this, certificates = systemCertificates()] {
        store_ = readStore(certificates);
        // Release pairs with the acquire in ready(): whoever sees true also sees `store_` written.
        ready_.store(true, std::memory_order_release);
    });
}

void CertificateStore::waitUntilReady() {
    load();
    worker_.waitUntilIdle();
}

bool CertificateStore::configure(CURL* easy) {
    // Null paths keep curl from loading its own bundle. The value of `store_` is copied here, so a
    // call before ready() would hand over null.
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
