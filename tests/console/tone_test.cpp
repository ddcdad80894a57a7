// The beep, recorded by OpenAL Soft's wave writer and measured.
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Recording {
  int rate = 0;
  std::vector<int> samples;  // the first channel
};

std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    v = v << 8 | b[at + static_cast<std::size_t>(i)];
  }
  return v;
}

// Reads a 16-bit PCM wave file (plain or extensible format).
bool read_wave(const std::string& path, Recording& out) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  int channels = 0;
  int bits = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    std::size_t size = le(b, at + 4, 4);
    at += 8;
    if (id == "fmt " && at + 16 <= b.size()) {
      channels = static_cast<int>(le(b, at + 2, 2));
      out.rate = static_cast<int>(le(b, at + 4, 4));
      bits = static_cast<int>(le(b, at + 14, 2));
    } else if (id == "data") {
      // A writer that was not closed leaves the size open: take the rest.
      if (size == 0 || size > b.size() - at) {
        size = b.size() - at;
      }
      if (channels < 1 || bits != 16) {
        return false;
      }
      const std::size_t frame = static_cast<std::size_t>(channels) * 2;
      for (std::size_t i = at; i + frame <= at + size; i += frame) {
        out.samples.push_back(static_cast<std::int16_t>(le(b, i, 2)));
      }
      return out.rate > 0;
    }
    at += size + (size & 1);
  }
  return false;
}

TEST(ToneTest, BeepIs783HzFor200Milliseconds) {
  const std::string folder = testing::TempDir() + "zyl59-tone-" + std::to_string(::getpid());
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  const std::string conf = folder + "/alsoft.conf";
  const std::string wave = folder + "/beep.wav";
  std::remove(wave.c_str());
  std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
                      << "[wave]\nfile = " << wave << "\n";

  // The probe's own environment: OpenAL Soft reads its configuration at
  // load time, and ALSOFT_DRIVERS would override the wave writer.
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string kv(*e);
    if (kv.rfind("ALSOFT_DRIVERS=", 0) != 0 && kv.rfind("ALSOFT_CONF=", 0) != 0) {
      env_text.push_back(kv);
    }
  }
  env_text.push_back("ALSOFT_CONF=" + conf);
  std::vector<char*> envp;
  for (auto& s : env_text) {
    envp.push_back(s.data());
  }
  envp.push_back(nullptr);
  std::string program = TONE_PROBE_PATH;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  Recording rec;
  ASSERT_TRUE(read_wave(wave, rec)) << wave;
  // The file holds all the time the device was open: trim the silence
  // (below 1% of full scale) on both sides.
  constexpr int kSilence = 328;
  std::size_t first = 0;
  while (first < rec.samples.size() && std::abs(rec.samples[first]) <= kSilence) {
    ++first;
  }
  std::size_t last = rec.samples.size();
  while (last > first && std::abs(rec.samples[last - 1]) <= kSilence) {
    --last;
  }
  ASSERT_LT(first, last) << "the recording is silent";
  const double seconds = static_cast<double>(last - first) / rec.rate;
  EXPECT_NEAR(seconds, 0.2, 0.004);

  // Frequency from the rising zero crossings, placed between samples.
  std::vector<double> crossings;
  for (std::size_t i = first + 1; i < last; ++i) {
    const int a = rec.samples[i - 1];
    const int b = rec.samples[i];
    if (a < 0 && b >= 0) {
      crossings.push_back(static_cast<double>(i - 1) + static_cast<double>(-a) / (b - a));
    }
  }
  ASSERT_GE(crossings.size(), 100U);
  const double periods = static_cast<double>(crossings.size() - 1);
  const double hertz = periods * rec.rate / (crossings.back() - crossings.front());
  EXPECT_NEAR(hertz, 783.99, 783.99 * 0.01);
  std::remove(wave.c_str());
  std::remove(conf.c_str());
  std::remove(folder.c_str());
}

}  // namespace
