// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The certificate authorities HTTPS checks a host against, read and parsed once for every
// transfer instead of once for each connection (libcurl parses its bundle, some hundred
// certificates, each time it connects): built on the downloader's worker and handed to each
// connection's TLS context. Through OpenSSL, which libcurl has loaded; without it the
// downloads keep libcurl's own way.

#include <string>

namespace lawha {

class CaStore {
 public:
  // Parses FILE (a bundle) and looks up PATH (a hashed folder) when given. Safe on any thread.
  CaStore(const std::string& file, const std::string& path);
  ~CaStore();
  CaStore(const CaStore&) = delete;
  CaStore& operator=(const CaStore&) = delete;

  bool ok() const { return store_ != nullptr; }
  // Gives an OpenSSL SSL_CTX this store (it keeps its own reference).
  void installIn(void* sslContext) const;

 private:
  void* store_ = nullptr;  // X509_STORE
};

}  // namespace lawha
