"""The command line's own hostile input: a settings key of 200,000 values, which "settings show"
once looked up one by one through the whole key.

The settings key is written as the key file of a configuration folder of its own; the reading
command points XDG_CONFIG_HOME at it.
"""
import os


def make(folder):
    config = os.path.join(folder, 'settings_keys')
    os.makedirs(os.path.join(config, 'SoftWare'), exist_ok=True)
    key = os.path.join(config, 'SoftWare', 'Vortane System.conf')
    with open(key, 'w', encoding='ascii') as f:
        f.write('[General]\nLanguages=Eng\n')
        for k in range(200_000):
            f.write(f'Unused{k}={k % 2}\n')
    # The driver reports each file's size: the key stands for its folder.
    link = os.path.join(folder, 'settings_keys.conf')
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(key, link)
    return [('settings_keys.conf',
             f'env XDG_CONFIG_HOME={config} vortane settings show')]
