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

Function FindFunction(std::string_view name, size_t count) {
  if (name == "ctime" && count == 1) return Function::kCtime;
  if (name == "ifdir" && count == 2) return Function::kIfdir;
  if (name == "ifeq" && count == 4) return Function::kIfeq;
  return Function::kNone;
}

}  // namespace orlix
