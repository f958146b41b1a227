#pragma once
// Where the program installs the implementation of an outside service. The service's
// interface does nothing by itself, as when the service is absent; that is what answers until
// an implementation is installed, and again after a null one.
#include <memory>
#include <utility>

namespace q3d {

template <class Service>
class ServiceSlot {
  public:
    Service& get() { return *service_; }
    Service& set(std::unique_ptr<Service> service) {
        service_ = service ? std::move(service) : std::make_unique<Service>();
        return *service_;
    }

  private:
    std::unique_ptr<Service> service_ = std::make_unique<Service>();
};

}  // namespace q3d
