// The DOS runtime's standard streams over a stand-in kernel: what each
// write to a handle takes is scripted, as a full disk or a failing device
// answers DOS's write service, and every call the runtime makes is
// recorded. The runtime's streams are compiled into this test, so that
// each case starts them afresh; this kernel replaces the virtual DOS.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/dos/streams.cpp"

namespace orlix {
namespace {

// What one write to a handle does: takes `takes` bytes (all when negative)
// with the carry clear, or fails with a DOS error code.
struct Answer {
  int takes = -1;
  int error = 0;
};

struct Call {
  uint16_t handle;
  std::string bytes;  // what was offered
};

struct Kernel {
  std::deque<Answer> answers;  // for the writes to standard output, in turn
  std::vector<Call> calls;
  std::string out, err;  // what was taken
};
Kernel gKernel;

struct Exited {
  int code;
};

int CallsTo(uint16_t handle) {
  int n = 0;
  for (const Call& c : gKernel.calls) n += c.handle == handle;
  return n;
}

}  // namespace

namespace dos {

int Write(uint16_t handle, const void* buffer, uint16_t count, uint16_t& written) {
  const std::string bytes(static_cast<const char*>(buffer), count);
  gKernel.calls.push_back({handle, bytes});
  Answer a;
  if (handle == kStdOut && !gKernel.answers.empty()) {
    a = gKernel.answers.front();
    gKernel.answers.pop_front();
  }
  written = 0;
  if (a.error != 0) return a.error;
  written = a.takes < 0 || a.takes > count ? count : static_cast<uint16_t>(a.takes);
  (handle == kStdOut ? gKernel.out : gKernel.err) += bytes.substr(0, written);
  return 0;
}

[[noreturn]] void Exit(uint8_t code) { throw Exited{code}; }

// The streams' file half is not under test.
int Open(const char*, uint8_t, uint16_t&) { return kErrFileNotFound; }
int Read(uint16_t, void*, uint16_t, uint16_t& got) {
  got = 0;
  return 0;
}
int Close(uint16_t) { return 0; }

}  // namespace dos

namespace rt {
namespace {

// Fresh streams, an error number of 0 and a kernel that answers so.
void Start(std::deque<Answer> answers) {
  gStdOut = {};
  gStdErr = {};
  gKernel = Kernel{std::move(answers), {}, {}, {}};
  SetErrorNumber(0);
}

int ExitCode(int status) {
  try {
    Exit(status);
  } catch (const Exited& e) {
    return e.code;
  }
  return -1;
}

const std::string kBlock(kOutBlock, 'x');

// Each case writes its texts, then flushes standard output. A write that
// takes fewer bytes than it was offered, with no error, is DOS's full disk;
// from the first block that does not go out whole, nothing more is offered.
struct Row {
  const char* name;
  std::deque<Answer> answers;
  std::vector<std::string> texts;
  bool written;      // every WriteOut and the flush answered true
  int number;        // the error number afterwards
  int writes;        // the writes offered to standard output
  std::string kept;  // what standard output took
};

TEST(DosStreams, AShortWriteIsAFullDiskAndTheLastWrite) {
  const Row rows[] = {
      {"every block whole", {}, {"a\n", "b"}, true, 0, 1, "a\r\nb"},
      {"a block at the end, taken in part", {{3}}, {"ab\ncd\n"}, false, 28, 1, "ab\r"},
      {"a block taken not at all", {{0}}, {"ab\n"}, false, 28, 1, ""},
      {"a full disk in the middle of a long text", {{-1}, {100}},
       {kBlock + kBlock + "tail"}, false, 28, 2, kBlock + kBlock.substr(0, 100)},
      {"later texts after a full disk", {{10}}, {kBlock, "more\n", "again\n"}, false, 28, 1,
       kBlock.substr(0, 10)},
      {"access denied", {{0, dos::kErrAccessDenied}}, {"a\n"}, false, 13, 1, ""},
      {"an invalid handle", {{0, dos::kErrInvalidHandle}}, {"a\n"}, false, 9, 1, ""},
      {"a write fault", {{0, dos::kErrWriteFault}}, {"a\n"}, false, 5, 1, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Start(r.answers);
    bool all = true;
    for (const std::string& text : r.texts) all = WriteOut(text) && all;
    all = FlushOut() && all;
    EXPECT_EQ(all, r.written);
    EXPECT_EQ(ErrorNumber(), r.number);
    EXPECT_EQ(CallsTo(dos::kStdOut), r.writes);
    EXPECT_TRUE(gKernel.out == r.kept) << gKernel.out.size() << " bytes kept";
    // Once failed, standard output stays failed and is offered nothing.
    if (!r.written) {
      EXPECT_FALSE(WriteOut("late\n"));
      EXPECT_FALSE(FlushOut());
      EXPECT_EQ(CallsTo(dos::kStdOut), r.writes);
    }
  }
}

// A report after a failed block still reaches standard error, and the
// pending output is not offered again before it or at the exit.
TEST(DosStreams, StandardErrorOutlivesAFailedStandardOutput) {
  Start({{0}});
  EXPECT_FALSE(WriteOut(kBlock + "a\n"));
  WriteErr("Error: 28\n");
  EXPECT_EQ(ExitCode(1), 1);
  EXPECT_EQ(CallsTo(dos::kStdOut), 1);
  EXPECT_EQ(gKernel.err, "Error: 28\r\n");
}

// The exit flushes standard output; a run that would end in success ends
// in failure when that flush fails.
TEST(DosStreams, ExitIsNoSuccessWhenTheLastBlockIsLost) {
  const struct {
    std::deque<Answer> answers;
    int status;
    int code;
  } rows[] = {
      {{}, 0, 0},
      {{{2}}, 0, 1},
      {{{0, dos::kErrAccessDenied}}, 0, 1},
      {{{2}}, 3, 3},
  };
  for (const auto& r : rows) {
    Start(r.answers);
    EXPECT_TRUE(WriteOut("pending\n"));
    EXPECT_EQ(ExitCode(r.status), r.code) << "status " << r.status;
    EXPECT_EQ(CallsTo(dos::kStdOut), 1);
  }
}

}  // namespace
}  // namespace rt
}  // namespace orlix
