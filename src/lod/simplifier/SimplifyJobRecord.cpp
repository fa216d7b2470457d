/*
 * Passes a job's outcome from worker to main thread without a lock: the release store in Finish
 * pairs with the acquire load in done(), which Collect checks first.
 */
#include "lod/simplifier/SimplifyJobRecord.h"

#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"

namespace lod {

void SimplifyJobRecord::Collect() {
  if (!done()) throw engine::InvalidOperationException("SimplifyJobRecord.Collect: the job has not finished");
  // The error is kept, so each further call throws it again.
  if (error_) std::rethrow_exception(error_);
  if (summary_written_) return;
  summary_written_ = true;
  engine::Debug::Log(summary_);
}

void SimplifyJobRecord::Finish(std::exception_ptr error, std::string summary) {
  error_ = std::move(error);
  summary_ = std::move(summary);
  done_.store(true, std::memory_order_release);
}

}  // namespace lod
