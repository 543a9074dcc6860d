// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

namespace lawha {

namespace fs = std::filesystem;

namespace {

bool safeStoreName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

// Writes the bytes to a temporary file beside `target`, flushes them to the disk and renames
// it over `target`. Returns an empty string on success, else why it failed.
std::string writeAtomically(const fs::path& target, const std::string& bytes, const std::function<void()>& beforeRename) {
  fs::path tmp = target;
  tmp += ".tmp";
  // Whatever is left at the temporary name goes first: a FIFO there would block the open.
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!f) {
    if (fd >= 0) ::close(fd);
    return "cannot create " + tmp.string();
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::remove(tmp.c_str());
    return "cannot write " + tmp.string();
  }
  if (beforeRename) beforeRename();
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    std::remove(tmp.c_str());
    return "cannot replace " + target.string() + ": " + ec.message();
  }
  return {};
}

}  // namespace

class FileStorage::Store : public SettingsStore {
 public:
  Store(const std::string& name, FileStorage& owner) : SettingsStore(name), owner_(owner) {
    std::string why;
    std::map<std::string, std::string> values;
    if (FileStorage::read(owner_.fileOf(name), values, why)) {
      data_ = std::move(values);
    } else {
      corrupt_ = true;
      if (owner_.debug_) owner_.debug_->write("settings store " + name + " is unreadable (" + why + "); using defaults");
    }
  }

  bool flush() override {
    const fs::path file = owner_.fileOf(name());
    std::error_code ec;
    fs::create_directories(owner_.dir_, ec);
    if (corrupt_) {
      // Keep the unreadable file for whoever wants to look at it; never destroy it.
      auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
      fs::path aside = file;
      aside += ".corrupt-" + std::to_string(stamp);
      for (int n = 1; fs::exists(aside); ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
      }
      fs::rename(file, aside, ec);
      if (ec && fs::exists(file)) return report("cannot keep the unreadable file aside: " + ec.message());
      corrupt_ = false;
    }
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : data_) j[k] = v;
    std::string why = writeAtomically(file, j.dump(2) + "\n", owner_.beforeRename);
    if (!why.empty()) return report(why);
    if (owner_.onWrite)
      for (const auto& [k, v] : data_) owner_.onWrite(name(), k, v);
    return true;
  }

 private:
  bool report(const std::string& why) {
    if (owner_.debug_) owner_.debug_->write("settings store " + name() + " was not written: " + why);
    return false;
  }
  FileStorage& owner_;
  bool corrupt_ = false;
};

FileStorage::FileStorage(fs::path dir, DebugOutput* debug) : dir_(std::move(dir)), debug_(debug) {}

StoreHandle FileStorage::open(const std::string& name) {
  if (!safeStoreName(name)) return nullptr;  // store names come from the code, never from outside
  auto& h = open_[name];
  if (!h) h = std::make_shared<Store>(name, *this);
  return h;
}

fs::path FileStorage::defaultDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "lawha";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "lawha";
  return fs::current_path() / "lawha-settings";
}

bool FileStorage::read(const fs::path& file, std::map<std::string, std::string>& out, std::string& why) {
  out.clear();
  // Without blocking (a FIFO would wait for a writer for ever), and only a regular file of
  // at most kMaxFileBytes (a link to /dev/zero never ends): anything else is unreadable.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return true;  // a missing file is an empty store
    why = "cannot open " + file.string();
    return false;
  }
  std::string bytes;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "not a regular file";
  } else if (st.st_size > static_cast<off_t>(kMaxFileBytes)) {
    why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
  } else {
    // The file may still grow while it is read: never more than the bound, plus one byte to tell.
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    while (got < kMaxFileBytes + 1) {
      if (got == bytes.size()) bytes.resize(std::min(bytes.size() * 2, kMaxFileBytes + 1));
      ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = "cannot read " + file.string();
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    if (why.empty() && got > kMaxFileBytes) why = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
  }
  ::close(fd);
  if (!why.empty()) return false;
  auto j = nlohmann::json::parse(bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not a JSON object";
    return false;
  }
  for (const auto& [k, v] : j.items()) {
    if (!v.is_string()) {
      why = "key " + k + " does not hold a text";
      out.clear();
      return false;
    }
    out[k] = v.get<std::string>();
  }
  return true;
}

}  // namespace lawha
