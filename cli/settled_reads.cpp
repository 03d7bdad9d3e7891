// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settled_reads.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <set>

#include "chip/hex_text.h"
#include "chip/report_protocol.h"
#include "confirmed_reads.h"

namespace cli {

namespace {

using Block = std::vector<std::uint8_t>;

// The last read taken of a block and whether it ended a long enough run of equal reads. The bytes
// are filled in either way, so an unsettled block still leaves its latest read in the image.
struct Settling {
  Block bytes;
  bool settled = false;
};

// Reads the block until enough reads in a row agree, or the reads allowed are spent; false
// when an exchange failed.
bool settle(TracedChannel& channel, const JobOrder& order, std::size_t block,
            std::set<std::size_t>& changed, Settling& settling, JobResult& result) {
  if (!readBlockOnce(channel, order, block, settling.bytes, result)) return false;
  std::size_t inARow = 1;
  // `reads` starts at 1 for the read already made, so with passes 3 and 8 spare reads the loop
  // adds at most 10, making 11 in all. With passes 1 it never runs and a single read settles the
  // block.
  for (std::size_t reads = 1; inARow < order.passes && reads < order.passes + spareReads; ++reads) {
    Block next;
    if (!readBlockOnce(channel, order, block, next, result)) return false;
    ++result.blocksReread;
    if (next == settling.bytes) {
      ++inARow;
      continue;
    }
    // Each read is compared with the one just before it, not with the first, and needs to be as
    // long. The set keeps an address once even when its byte flips back and forth.
    for (std::size_t i = 0; i < next.size(); ++i)
      if (next[i] != settling.bytes[i]) changed.insert(block * chip::blockBytes + i);
    // The newest read becomes the reference and the first of a new run: with passes 3, reads A A B
    // B B settle on B at the fifth.
    settling.bytes = std::move(next);
    inARow = 1;
  }
  settling.settled = inARow >= order.passes;
  return true;
}

}  // namespace

bool readSettled(TracedChannel& channel, const JobOrder& order,
                 const std::vector<std::size_t>& blocks, std::vector<std::uint8_t>& image,
                 ProgressSink& progress, JobResult& result) {
  progress.begin(QString::fromLatin1(phases::read), blocks.size() * chip::blockBytes);
  std::set<std::size_t> changed;
  std::vector<std::size_t> unstable;
  for (const std::size_t block : blocks) {
    Settling settling;
    if (!settle(channel, order, block, changed, settling, result)) return false;
    std::ranges::copy(settling.bytes,
                      image.begin() + static_cast<std::ptrdiff_t>(block * chip::blockBytes));
    // Added once per block however many reads it took; the repeats are counted in blocksReread.
    result.bytesRead += settling.bytes.size();
    progress.advance(settling.bytes.size());
    if (settling.settled) continue;
    // Only addresses of a block that never settled are unstable. One that changed before its block
    // settled is still listed in changedAddresses, but does not fail the job.
    for (std::size_t address = block * chip::blockBytes; address < (block + 1) * chip::blockBytes;
         ++address)
      if (changed.contains(address)) unstable.push_back(address);
  }
  // Reached only when no exchange failed, since that returns from inside the loop; the set gives
  // the addresses in ascending order.
  result.changedAddresses.emplace(changed.begin(), changed.end());
  if (unstable.empty()) return true;
  result.code = ExitCode::deviceError;
  result.failedAt = unstable.front();
  result.error = QCoreApplication::translate("pelnovo-cli",
                                             "no %1 reads in a row agreed within %2 reads; "
                                             "unstable: %3")
                     .arg(order.passes)
                     .arg(order.passes + spareReads)
                     .arg(addressList(unstable));
  return false;
}

QString addressList(const std::vector<std::size_t>& addresses, std::size_t shown) {
  QStringList words;
  for (std::size_t i = 0; i < std::min(shown, addresses.size()); ++i)
    words << "0x" +
                 QString::fromStdString(chip::hexText(static_cast<std::uint32_t>(addresses[i]), 4));
  // With 20 addresses and `shown` 16, this adds "(and 4 more)"; with 16 or fewer it adds nothing.
  if (const auto more = static_cast<int>(addresses.size() - std::min(shown, addresses.size()));
      more > 0)
    words << QCoreApplication::translate("pelnovo-cli", "(and %n more)", "", more);
  return words.join(' ');
}

}  // namespace cli
