#!/usr/bin/env python3
"""Makes every sound of the game from code: content/sounds/*.wav, IMA ADPCM mono at 22050 Hz.

Each sound is a few lines of synthesis (sines, filtered noise, envelopes), the same every run
(fixed random seeds), so the files can be made again and compared. Loops (drum, water, duck_swim,
tunnel_roll) end where they begin: whole periods, and noise cross-faded over its own start.

The samples are rounded to 16 bits, then stored as IMA ADPCM (WAVE format 0x0011, 4 bits a
sample, a quarter of the bytes): blocks of 512 bytes, each a 4-byte header (the block's first
sample and its step index) and 1016 codes, so 1017 samples a block; the "fact" chunk gives the
length, and the last block is padded with zero codes. Integer arithmetic only: every run writes
the same bytes.

    python3 tools/make_sounds.py [content/sounds]
"""
import math
import os
import random
import struct
import sys

RATE = 22050


def seconds(n):
    return int(n * RATE)


def envelope(i, n, attack=0.005, release=0.05):
    """0 at both ends: a short rise, a tail that falls to silence."""
    t = i / RATE
    total = n / RATE
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fall = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(rise, fall))


def tone(freq_at, length, volume=0.5, attack=0.005, release=0.05, decay=0.0, harmonics=(1.0,)):
    """A tone whose frequency follows freq_at(t); decay is an exponential fall per second."""
    n = seconds(length)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * freq_at(t) / RATE
        s = sum(a * math.sin(phase * (k + 1)) for k, a in enumerate(harmonics))
        out.append(volume * s * envelope(i, n, attack, release) * math.exp(-decay * t))
    return out


def noise(length, seed, smooth=0.5):
    """White noise through a one-pole low-pass: smooth near 1 is darker."""
    rng = random.Random(seed)
    out = []
    y = 0.0
    for _ in range(seconds(length)):
        y = smooth * y + (1 - smooth) * rng.uniform(-1, 1)
        out.append(y)
    return out


def shaped(samples, volume, attack=0.005, release=0.05, decay=0.0):
    n = len(samples)
    return [volume * s * envelope(i, n, attack, release) * math.exp(-decay * i / RATE) for i, s in enumerate(samples)]


def mix(*parts, offsets=None):
    offsets = offsets or [0.0] * len(parts)
    n = max(seconds(o) + len(p) for p, o in zip(parts, offsets))
    out = [0.0] * n
    for p, o in zip(parts, offsets):
        start = seconds(o)
        for i, s in enumerate(p):
            out[start + i] += s
    return out


def seamless(samples, fade):
    """A loop of noise: its last FADE seconds cross-faded into its start, then cut off."""
    f = seconds(fade)
    body = samples[: len(samples) - f]
    tail = samples[len(samples) - f:]
    for i in range(f):
        w = i / f
        body[i] = body[i] * w + tail[i] * (1 - w)
    return body


def notes(freqs, step, length, volume):
    parts = [tone(lambda t, f=f: f, length, volume, release=length * 0.8, decay=6.0, harmonics=(1.0, 0.3, 0.1))
             for f in freqs]
    return mix(*parts, offsets=[k * step for k in range(len(freqs))])


def make():
    s = {}
    # A soft pop: a sine falling from 900 to 500 Hz in 60 ms
    s["tap"] = tone(lambda t: 900 - 6000 * t, 0.07, 0.5, attack=0.002, release=0.04, harmonics=(1.0, 0.2))
    # Liquid: bubbling noise with a wobbling tone over it
    gurgle = tone(lambda t: 320 + 120 * math.sin(2 * math.pi * 9 * t) + 200 * t, 0.9, 0.18, attack=0.05,
                  release=0.3, harmonics=(1.0, 0.4))
    s["pour"] = mix(gurgle, shaped(noise(0.9, 1, 0.85), 0.35, attack=0.08, release=0.3))
    # The drum: a hum of whole periods of 110 Hz (0.5 s holds 55 of them) with a swish
    hum = tone(lambda t: 110.0, 0.5, 0.22, attack=0, release=0, harmonics=(1.0, 0.5, 0.25))
    swish = [0.12 * x * (0.6 + 0.4 * math.sin(2 * math.pi * 4 * i / RATE)) for i, x in enumerate(noise(0.5, 2, 0.9))]
    s["drum"] = mix(hum, swish)
    # Foam: many tiny high blips
    rng = random.Random(3)
    blips = [tone(lambda t, f=rng.uniform(1200, 2600): f + 3000 * t, 0.04, 0.12, attack=0.002, release=0.03)
             for _ in range(24)]
    s["foam"] = mix(*blips, offsets=[rng.uniform(0, 0.7) for _ in blips])
    # Praise: a rising major arpeggio
    s["praise"] = notes([523.25, 659.25, 783.99, 1046.5], 0.09, 0.45, 0.28)
    # Confetti: a burst of crackles over a bright noise swell
    crackles = [shaped(noise(0.02, 10 + k, 0.2), 0.35, attack=0.001, release=0.015) for k in range(18)]
    rng = random.Random(4)
    s["confetti"] = mix(shaped(noise(0.6, 5, 0.3), 0.18, attack=0.01, release=0.4),
                        *crackles, offsets=[0.0] + [rng.uniform(0, 0.5) for _ in crackles])
    # The check mark: two bright notes, a fifth apart
    s["check"] = notes([880.0, 1318.5], 0.08, 0.35, 0.3)
    # A wrong choice: a low buzz sliding down
    s["wrong"] = tone(lambda t: 220 - 80 * t, 0.35, 0.3, attack=0.005, release=0.12, harmonics=(1.0, 0.5, 0.33, 0.25))
    # The lose panel: three falling notes
    s["lose"] = notes([392.0, 349.2, 293.7], 0.18, 0.5, 0.3)
    # A pipe piece turning: a short ratchet of clicks
    clicks = [shaped(noise(0.012, 20 + k, 0.1), 0.45, attack=0.001, release=0.01) for k in range(3)]
    s["pipe_turn"] = mix(tone(lambda t: 300.0, 0.09, 0.15, attack=0.002, release=0.05, decay=20), *clicks,
                         offsets=[0.0, 0.0, 0.03, 0.06])
    # Running water: dark noise with a slow swell, seamless
    water = [x * (0.8 + 0.2 * math.sin(2 * math.pi * i / seconds(1.0))) for i, x in enumerate(noise(1.1, 6, 0.75))]
    s["water"] = [0.4 * x for x in seamless(water, 0.1)]
    # Picking a bottle up: a rising blip; dropping it: a dull knock
    s["pick"] = tone(lambda t: 500 + 4000 * t, 0.08, 0.35, attack=0.003, release=0.05)
    s["drop"] = mix(tone(lambda t: 180 - 400 * t, 0.15, 0.45, attack=0.002, release=0.1, decay=18),
                    shaped(noise(0.05, 7, 0.6), 0.3, attack=0.001, release=0.04))
    # The duck swimming: paddle splashes twice a second, seamless at 1 s
    splash = shaped(noise(0.12, 8, 0.6), 0.3, attack=0.01, release=0.1)
    paddle = mix(splash, splash, offsets=[0.05, 0.55])
    paddle += [0.0] * (seconds(1.0) - len(paddle))
    s["duck_swim"] = paddle[: seconds(1.0)]
    # The duck crashing: a thump, a splash and a squeak
    s["duck_crash"] = mix(tone(lambda t: 120 - 200 * t, 0.25, 0.5, attack=0.002, release=0.15, decay=10),
                          shaped(noise(0.5, 9, 0.5), 0.35, attack=0.005, release=0.35, decay=4),
                          tone(lambda t: 1400 - 1600 * t, 0.2, 0.2, attack=0.01, release=0.08),
                          offsets=[0.0, 0.02, 0.08])
    # The tunnel rolling: a low rumble of whole periods of 60 Hz (1 s) with a rolling noise
    rumble = tone(lambda t: 60.0, 1.0, 0.25, attack=0, release=0, harmonics=(1.0, 0.6, 0.3))
    roll = [0.15 * x * (0.7 + 0.3 * math.sin(2 * math.pi * 3 * i / RATE)) for i, x in enumerate(noise(1.0, 11, 0.92))]
    s["tunnel_roll"] = mix(rumble, roll)
    # A crash: a loud noise hit that rings down
    s["crash"] = mix(shaped(noise(0.6, 12, 0.4), 0.6, attack=0.001, release=0.4, decay=6),
                     tone(lambda t: 90 - 60 * t, 0.4, 0.4, attack=0.001, release=0.3, decay=8))
    return s


BLOCK_BYTES = 512
SAMPLES_PER_BLOCK = (BLOCK_BYTES - 4) * 2 + 1

STEP_SIZES = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
    876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428,
    4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350,
    22385, 24623, 27086, 29794, 32767]
INDEX_STEPS = [-1, -1, -1, -1, 2, 4, 6, 8]


def adpcm_code(sample, predictor, index):
    """The 4-bit code nearest SAMPLE from PREDICTOR, with the predictor and index a decoder gets."""
    step = STEP_SIZES[index]
    delta = sample - predictor
    code = 8 if delta < 0 else 0
    delta = abs(delta)
    diff = step >> 3
    for bit, part in ((4, step), (2, step >> 1), (1, step >> 2)):
        if delta >= part:
            code |= bit
            delta -= part
            diff += part
    predictor = max(-32768, min(32767, predictor - diff if code & 8 else predictor + diff))
    return code, predictor, max(0, min(88, index + INDEX_STEPS[code & 7]))


def adpcm_blocks(pcm):
    """PCM (ints) as IMA ADPCM blocks; the step index runs on from one block to the next."""
    out = bytearray()
    index = 0
    for first in range(0, len(pcm), SAMPLES_PER_BLOCK):
        block = pcm[first:first + SAMPLES_PER_BLOCK]
        predictor = block[0]
        out += struct.pack("<hBB", predictor, index, 0)
        codes = []
        for sample in block[1:]:
            code, predictor, index = adpcm_code(sample, predictor, index)
            codes.append(code)
        codes += [0] * (SAMPLES_PER_BLOCK - 1 - len(codes))
        out += bytes(codes[k] | codes[k + 1] << 4 for k in range(0, len(codes), 2))
    return bytes(out)


def write(path, samples):
    peak = max(1e-9, max(abs(x) for x in samples))
    scale = min(1.0, 0.9 / peak)
    pcm = [int(round(max(-1.0, min(1.0, x * scale)) * 32767)) for x in samples]
    data = adpcm_blocks(pcm)
    # fmt: IMA ADPCM, mono, the rate, bytes a second, block size, 4 bits, then the samples per block
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, RATE, RATE * BLOCK_BYTES // SAMPLES_PER_BLOCK, BLOCK_BYTES, 4, 2,
                      SAMPLES_PER_BLOCK)
    chunks = (b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<II", 4, len(pcm)) +
              b"data" + struct.pack("<I", len(data)) + data)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, samples in sorted(make().items()):
        write(os.path.join(folder, name + ".wav"), samples)
        print(f"{name}.wav {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
