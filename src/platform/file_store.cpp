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
#include <cstring>
#include <set>
#include <system_error>
#include <vector>

namespace lawha {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoFolder = "no settings folder (HOME and XDG_DATA_HOME are unset; give --settings-dir DIR)";

bool safeStoreName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

// Writes the bytes to a temporary file of its own beside `target` (another instance of the app
// may be writing the same store meanwhile), flushes it and the folder to the disk and renames
// it over `target`: a reader sees the old file or the new one, whole. Returns an empty string
// on success, else why it failed.
std::string writeAtomically(const fs::path& target, const std::string& bytes, const std::function<void()>& beforeRename) {
  std::string name = target.string() + ".tmp-XXXXXX";
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return "cannot create " + target.string() + ".tmp-*: " + std::strerror(errno);
  const fs::path tmp = name;
  auto fail = [&](const std::string& why) {
    ::unlink(tmp.c_str());
    return why;
  };
  ::fchmod(fd, 0644);  // mkstemp's 0600 would keep the settings from the user's other tools
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) return fail("cannot write " + tmp.string());
  if (beforeRename) beforeRename();
  if (::rename(tmp.c_str(), target.c_str()) != 0)
    return fail("cannot replace " + target.string() + ": " + std::strerror(errno));
  // The rename itself is on the disk only once the folder is.
  if (int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

// The bytes a store is written as: compact JSON of its values. Where they would pass the
// reader's bound (a file grown by another program), values the app did not set in this run
// are left out, in key order, until the file fits; the app's own values always stay.
// Returns the number of values left out.
std::size_t fitValues(std::map<std::string, std::string>& data, const std::set<std::string>& own, std::size_t bound,
                      std::string& bytes) {
  std::vector<std::string> entries;
  entries.reserve(data.size());
  // "{", "}\n", and a comma after every value but the last (counted for each).
  std::size_t all = 3, ownSize = 3;
  for (const auto& [k, v] : data) {
    entries.push_back(nlohmann::json(k).dump() + ":" + nlohmann::json(v).dump());
    all += entries.back().size() + 1;
    if (own.count(k)) ownSize += entries.back().size() + 1;
  }
  std::size_t dropped = 0, size = ownSize;
  bytes = "{";
  auto e = entries.begin();
  for (auto it = data.begin(); it != data.end(); ++e) {
    const bool keep = all <= bound || own.count(it->first) || size + e->size() + 1 <= bound;
    if (!keep) {
      it = data.erase(it);
      ++dropped;
      continue;
    }
    if (all > bound && !own.count(it->first)) size += e->size() + 1;
    if (bytes.size() > 1) bytes += ',';
    bytes += *e;
    ++it;
  }
  bytes += "}\n";
  return dropped;
}

}  // namespace

class FileStorage::Store : public SettingsStore {
 public:
  Store(const std::string& name, FileStorage& owner) : SettingsStore(name), owner_(owner) {
    if (owner_.dir_.empty()) return;  // no folder: defaults, kept in memory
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
    if (owner_.dir_.empty()) return report(kNoFolder);
    const fs::path file = owner_.fileOf(name());
    std::error_code ec;
    fs::create_directories(owner_.dir_, ec);
    if (corrupt_) {
      // Keep the unreadable file for whoever wants to look at it; never destroy it.
      auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
      fs::path aside = file;
      aside += ".corrupt-" + std::to_string(stamp);
      for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
      }
      if (!ec) fs::rename(file, aside, ec);
      if (ec) {
        // Gone meanwhile is fine; a folder that cannot be looked into (a loop of links, no
        // permission) is not.
        std::error_code gone;
        if (fs::exists(file, gone) || gone)
          return report("cannot keep the unreadable file aside: " + ec.message());
      }
      corrupt_ = false;
    }
    std::string bytes;
    if (std::size_t dropped = fitValues(data_, own_, kMaxFileBytes, bytes); dropped && owner_.debug_)
      owner_.debug_->write("settings store " + name() + " leaves out " + std::to_string(dropped) +
                           " values of other programs to stay within " + std::to_string(kMaxFileBytes) + " bytes");
    if (bytes.size() > kMaxFileBytes) return report("its values are larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::string why = writeAtomically(file, bytes, owner_.beforeRename);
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
  if (dir_.empty() && open_.empty() && debug_) debug_->write(std::string("settings are not kept: ") + kNoFolder);
  auto& h = open_[name];
  if (!h) h = std::make_shared<Store>(name, *this);
  return h;
}

fs::path FileStorage::defaultDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "lawha";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "lawha";
  // Whatever folder the app was started in is nobody's place for its settings.
  return {};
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
