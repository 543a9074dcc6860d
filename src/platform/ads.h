#pragma once
// The advertising package, as the app reaches it. Its simulated package comes with the adverts.

namespace lawha {

class AdvertPackage {
 public:
  virtual ~AdvertPackage() = default;
  virtual bool isSupported() const = 0;
};

}  // namespace lawha
