/*
 * Splits the data codewords round-robin into the format's Reed-Solomon blocks, appends each
 * block's check codewords, and reads the blocks out by index. With two blocks, d0 d1 d2 d3 become
 * blocks d0 d2 and d1 d3, and the stream runs d0 d1 d2 d3, then the checks alternate between the
 * blocks.
 */
#include "fbarcode/ecc200/Ecc200Interleave.h"

#include "fbarcode/ecc200/Reed.h"

namespace fbarcode {

std::vector<int> InterleaveEcc200(const std::vector<int>& data, const TEccSymbolSize& size) {
    const int blocks = size.Blocks;
    std::vector<std::vector<int>> blockCodewords(static_cast<std::size_t>(blocks));
    for (std::size_t k = 0; k < data.size(); ++k) {
        blockCodewords[k % static_cast<std::size_t>(blocks)].push_back(data[k]);
    }
    std::size_t longest = 0;
    for (std::vector<int>& block : blockCodewords) {
        const int dataCount = static_cast<int>(block.size());
        // ReedSolomonEncode grows the block to hold its checks after its own data count, so blocks
        // of different lengths each get a full set.
        ReedSolomonEncode(block, dataCount, size.ChecksPerBlock);
        longest = std::max(longest, block.size());
    }
    std::vector<int> stream;
    stream.reserve(static_cast<std::size_t>(size.DataCodewords + size.CheckCodewords));
    for (std::size_t index = 0; index < longest; ++index) {
        for (const std::vector<int>& block : blockCodewords) {
            if (index < block.size()) {
                stream.push_back(block[index]);
            }
        }
    }
    return stream;
}

} // namespace fbarcode
