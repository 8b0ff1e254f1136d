#include "format/functions.h"

#include "format/entry.h"

namespace orlix {

[[gnu::noinline]] void ApplyFunction(Function function, WorkArea (&args)[kArgumentAreas],
                                     WorkArea& out) {
  switch (function) {
    case Function::kCtime:
      AppendCtime(args[0].view(), out);
      break;
    case Function::kIfdir:
      out.AppendCut(args[IfdirChoice()].view());
      break;
    case Function::kIfeq:
      out.AppendCut(args[IfeqChoice(args[0].view(), args[1].view())].view());
      break;
    case Function::kNone:
      break;
  }
}

Function FunctionNamed(std::string_view name) {
  if (name == "ctime") return Function::kCtime;
  if (name == "ifdir") return Function::kIfdir;
  if (name == "ifeq") return Function::kIfeq;
  return Function::kNone;
}

Function FindFunction(std::string_view name, size_t count) {
  static constexpr size_t kArguments[] = {0, 1, 2, 4};  // in the order of Function
  const Function function = FunctionNamed(name);
  return count == kArguments[static_cast<size_t>(function)] ? function : Function::kNone;
}

}  // namespace orlix
