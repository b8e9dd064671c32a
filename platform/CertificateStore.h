#pragma once

#include <atomic>

#include "platform/WorkerThread.h"

typedef void CURL;
typedef struct x509_store_st X509_STORE;

namespace platform {

// The certificate authorities that https checks servers against, read from the system's bundle
// on a worker thread: curl would read and parse them on the game's thread at the first https
// connection, a frame of 20 ms. Every connection then shares the one store.
class CertificateStore {
  public:
    CertificateStore() = default;
    CertificateStore(const CertificateStore&) = delete;
    CertificateStore& operator=(const CertificateStore&) = delete;
    ~CertificateStore();

    // Starts reading the store on the worker, the first time; returns at once. Only once curl is
    // initialised.
    void load();
    // Whether the store is there. A system without a bundle gets an empty store, against which
    // every https server fails its check, as it would in curl.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Blocks until it is: for loops without frames.
    void waitUntilReady();
    // Makes the transfer check servers against this store instead of reading the bundle itself.
    // Only for transfers that connect once the store is ready.
    bool configure(CURL* easy);

  private:
    X509_STORE* store_ = nullptr;  // written by the worker before ready_ is set
    std::atomic<bool> ready_ = false;
    bool loading_ = false;
    WorkerThread worker_;  // last: it stops before the store it fills goes
};

}  // namespace platform
