// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ca_store.h"

#include "platform/lazy_library.h"

namespace lawha {

namespace {

// The few OpenSSL 3 functions the store needs, found in the libraries libcurl brought.
struct OpenSsl {
  void* (*storeNew)() = nullptr;
  int (*loadFile)(void*, const char*) = nullptr;
  int (*loadPath)(void*, const char*) = nullptr;
  void (*storeFree)(void*) = nullptr;
  void (*setStore)(void*, void*) = nullptr;  // SSL_CTX_set1_cert_store
};

// The table is filled once, in a static initializer that one thread runs while others wait. The
// result is null unless all five symbols were found, so a non-null table can be called without
// testing single functions.
const OpenSsl* openSsl() {
  static const OpenSsl* loaded = []() -> const OpenSsl* {
    static LazyLibrary crypto("libcrypto.so.3"), ssl("libssl.so.3");
    static OpenSsl o;
    o.storeNew = reinterpret_cast<decltype(o.storeNew)>(crypto.symbol("X509_STORE_new"));
    o.loadFile = reinterpret_cast<decltype(o.loadFile)>(crypto.symbol("X509_STORE_load_file"));
    o.loadPath = reinterpret_cast<decltype(o.loadPath)>(crypto.symbol("X509_STORE_load_path"));
    o.storeFree = reinterpret_cast<decltype(o.storeFree)>(crypto.symbol("X509_STORE_free"));
    o.setStore = reinterpret_cast<decltype(o.setStore)>(ssl.symbol("SSL_CTX_set1_cert_store"));
    return o.storeNew && o.loadFile && o.loadPath && o.storeFree && o.setStore ? &o : nullptr;
  }();
  return loaded;
}

}  // namespace

CaStore::CaStore(const std::string& file, const std::string& path) {
  const OpenSsl* o = openSsl();
  if (!o || (file.empty() && path.empty())) return;
  store_ = o->storeNew();
  if (!store_) return;
  bool any = false;
  if (!file.empty()) any = o->loadFile(store_, file.c_str()) == 1 || any;
  // The load call stands left of `|| any`, so the folder is still tried after the file has loaded.
  // One success is enough: a file giving 1 and a folder giving 0 leave `any` true.
  if (!path.empty()) any = o->loadPath(store_, path.c_str()) == 1 || any;
  // With nothing loaded the store is dropped, so ok() tells callers there is none.
  if (!any) {
    o->storeFree(store_);
    store_ = nullptr;
  }
}

CaStore::~CaStore() {
  // A non-null store_ means openSsl() returned its table in the constructor, hence no second
  // check.
  if (store_) openSsl()->storeFree(store_);
}

void CaStore::installIn(void* sslContext) const {
  if (store_ && sslContext) openSsl()->setStore(sslContext, store_);
}

}  // namespace lawha
