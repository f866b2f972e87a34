#include <map>
#include <mutex>

#include "threads/async_condition.hpp"
#include "threads/thread_registry.hpp"

namespace talvenor::threads {
namespace detail {

struct Registry {
  std::mutex mutex;
  std::map<ThreadId, std::shared_ptr<Slot>> running;
  ThreadId last_id = 0;
};

Registry& registry() {
  // Never destroyed: detached job threads may still unregister while the process ends.
  static auto* instance = new Registry;
  return *instance;
}

namespace {

// A plain pointer, owned by the thread's CurrentSlot guard: a thread-local object with a
// destructor is not safe on every platform (mingw's emulated TLS may free it first).
thread_local Slot* current_slot = nullptr;

int encode(std::optional<Condition> condition) {
  return condition ? 1 + static_cast<int>(*condition) : 0;
}

}  // namespace

std::pair<ThreadId, std::shared_ptr<Slot>> register_thread() {
  auto slot = std::make_shared<Slot>();
  std::lock_guard lock(registry().mutex);
  const ThreadId id = ++registry().last_id;
  registry().running.emplace(id, slot);
  return {id, slot};
}

void unregister_thread(ThreadId id) {
  std::lock_guard lock(registry().mutex);
  registry().running.erase(id);
}

CurrentSlot::CurrentSlot(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {
  current_slot = slot_.get();
}

CurrentSlot::~CurrentSlot() { current_slot = nullptr; }

std::size_t set_async_condition(ThreadId id, std::optional<Condition> condition) {
  std::lock_guard lock(registry().mutex);
  auto [first, last] = registry().running.equal_range(id);
  std::size_t reached = 0;
  for (auto it = first; it != last; ++it, ++reached) it->second->pending = encode(condition);
  return reached;
}

}  // namespace detail

std::size_t set_async_condition(ThreadId id, std::optional<Condition> condition) {
  return detail::set_async_condition(id, condition);
}

bool is_running(ThreadId id) {
  std::lock_guard lock(detail::registry().mutex);
  return detail::registry().running.count(id) != 0;
}

void interruption_point() {
  detail::Slot* const slot = detail::current_slot;
  if (slot != nullptr && slot->pending.exchange(0) == 1 + static_cast<int>(Condition::exit)) {
    throw ThreadExit{};
  }
}

}  // namespace talvenor::threads
